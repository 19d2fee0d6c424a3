// The application's font, locale and Qt translations.
#include "platform/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tavrin::platform {

QFont uiFont() {
  // The layouts were made for an 11-pixel sans font; Liberation Sans has the metrics
  // of the font they were drawn with.
  QFont f(QStringLiteral("Liberation Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(11);
  return f;
}

void prepareApplication() {
  QApplication::setFont(uiFont());
  const QLocale deutsch(QLocale::German, QLocale::Germany);
  QLocale::setDefault(deutsch);
  static bool geladen = false;
  if (geladen) return;
  geladen = true;
  // Debian's Qt translation package; without it the stock dialogs stay English.
  auto* t = new QTranslator(QCoreApplication::instance());
  if (t->load(deutsch, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(t);
  else
    delete t;
}

}  // namespace tavrin::platform
