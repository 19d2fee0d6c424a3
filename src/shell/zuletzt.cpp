// The recent-file list in the settings store and its menu entries.
#include "shell/zuletzt.h"

#include "platform/menu.h"
#include "platform/settings.h"
#include "shell/globals.h"
#include "shell/mdi.h"
#include "shell/notepad.h"

namespace tavrin::shell {

namespace {

using platform::SettingsStore;

QString lies(int k) {
  return SettingsStore::getSetting(platform::SettingsApplication, ZuletztAbschnitt,
                                   QStringLiteral("RecentFile%1").arg(k));
}

void schreibe(int k, const QString& wert) {
  SettingsStore::saveSetting(platform::SettingsApplication, ZuletztAbschnitt,
                             QStringLiteral("RecentFile%1").arg(k), wert);
}

void eintragZeigen(platform::Window* w, int index, const QString& caption) {
  if (!w) return;
  if (platform::MenuItem* m = w->menuItem(QStringLiteral("mnuRecentFile"), index)) {
    m->setCaption(caption);
    m->setVisible(true);
  }
}

void trennerZeigen(platform::Window* w) {
  if (!w) return;
  if (platform::MenuItem* m = w->menuItem(QStringLiteral("mnuRecentFile"), 0)) m->setVisible(true);
}

}  // namespace

void ZuletztAktualisieren(const QString& pfad) {
  // Exactly the last four characters: "." and a three-letter source extension.
  if (pfad.right(4) != QLatin1Char('.') + Endung(0)) return;
  if (!IstInZuletztListe(pfad)) ZuletztHinzufuegen(pfad);
  ZuletztMenueLaden();
}

bool IstInZuletztListe(const QString& pfad) {
  frmMDI* mdi = MDI();
  if (!mdi) return false;
  for (int i = 0; i <= 7; ++i) {
    platform::MenuItem* m = mdi->menuItem(QStringLiteral("mnuRecentFile"), i);
    if (m && m->caption() == pfad) return true;
  }
  return false;
}

void ZuletztHinzufuegen(const QString& pfad) {
  for (int k = 7; k >= 1; --k) {
    const QString wert = lies(k);
    if (!wert.isEmpty()) schreibe(k + 1, wert);
  }
  schreibe(1, pfad);
}

void ZuletztNachOben(const QString& pfad, int position) {
  if (position == 1) return;
  for (int k = position - 1; k >= 1; --k) {
    const QString wert = lies(k);
    if (!wert.isEmpty()) schreibe(k + 1, wert);
  }
  schreibe(1, pfad);
  ZuletztMenueLaden();
}

void ZuletztMenueLaden() {
  if (lies(1).isEmpty()) return;
  const auto werte = SettingsStore::getAllSettings(platform::SettingsApplication, ZuletztAbschnitt);
  const int anzahl = std::min<int>(int(werte.size()), 8);
  for (int i = 0; i < anzahl; ++i) {
    const QString& wert = werte[size_t(i)].second;
    frmMDI* mdi = MDI();
    trennerZeigen(mdi);
    eintragZeigen(mdi, i, wert);
    for (size_t j = 1; j < Dokumente.size() && j < DokStatus.size(); ++j) {
      if (DokStatus[j].Geloescht || !Dokumente[j]) continue;
      trennerZeigen(Dokumente[j]);
      eintragZeigen(Dokumente[j], i + 1, wert);
    }
  }
}

}  // namespace tavrin::shell
