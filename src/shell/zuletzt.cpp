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

constexpr int Plaetze = 8;

// Puts the path at the top of the stored list. The list is one value shared with
// every other running IDE: it is read whole under the store's lock, the path taken
// out wherever it stands now (never where a menu that may be stale shows it) and put
// first, and the list written back in one go. Gaps and doubles close up. Returns
// whether the stored list changed.
bool nachOben(const QString& pfad) {
  bool geaendert = false;
  SettingsStore::change(platform::SettingsApplication, [&](platform::SettingsEdit& e) {
    auto schluessel = [](int k) { return QStringLiteral("RecentFile%1").arg(k); };
    QStringList alt, liste{pfad};
    for (int k = 1; k <= Plaetze; ++k) {
      alt << e.get(ZuletztAbschnitt, schluessel(k));
      if (!alt.back().isEmpty() && !liste.contains(alt.back())) liste << alt.back();
    }
    for (int k = 1; k <= Plaetze; ++k) {
      const QString neu = k <= liste.size() ? liste[k - 1] : QString();
      if (alt[k - 1] == neu) continue;
      if (neu.isEmpty()) e.remove(ZuletztAbschnitt, schluessel(k));
      else e.save(ZuletztAbschnitt, schluessel(k), neu);
      geaendert = true;
    }
  });
  return geaendert;
}

void eintragZeigen(platform::Window* w, int index, const QString& caption) {
  if (!w) return;
  if (platform::MenuItem* m = w->menuItem(QStringLiteral("mnuRecentFile"), index)) {
    m->setCaptionAsWritten(caption);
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

void ZuletztHinzufuegen(const QString& pfad) { nachOben(pfad); }

void ZuletztNachOben(const QString& pfad, int position) {
  // The newest stays where it is, menus and all, unless another IDE has put another
  // file first meanwhile.
  if (!nachOben(pfad) && position == 1) return;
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
