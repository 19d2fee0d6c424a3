// The window manager's title bar from what it reports: openbox names its rc.xml and its
// theme on the root window, and those name its caption font and padding.
#include "platform/titlebar.h"

#include <QByteArray>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/textfile.h"

#if defined(TAVRIN_XCB) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace tavrin::platform {

namespace {

struct OpenboxRc {
  QString theme;
  QString layout;
  // Of several entries for the same place the last counts, as openbox reads them.
  std::optional<TitleBar::Font> aktiv, inaktiv;
};

// Points as openbox's rc.xml gives them; pixels follow once the resolution is known.
OpenboxRc parseRc(std::string_view xml, double dpi) {
  OpenboxRc rc;
  QXmlStreamReader r(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
  int tiefe = 0, themaTiefe = -1;
  QString ort;
  TitleBar::Font font;
  QString feld;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      ++tiefe;
      const QStringView name = r.name();
      if (tiefe == 2 && name == u"theme") themaTiefe = tiefe;
      else if (themaTiefe > 0 && tiefe == themaTiefe + 1 && name == u"font") {
        ort = r.attributes().value(QStringLiteral("place")).toString();
        font = {QStringLiteral("sans"), 8 * dpi / 72, false, false};
      } else if (themaTiefe > 0 && (tiefe == themaTiefe + 1 || (tiefe == themaTiefe + 2 && !ort.isEmpty()))) {
        feld = name.toString();
      }
    } else if (r.isCharacters() && themaTiefe > 0 && !feld.isEmpty()) {
      const QString text = r.text().trimmed().toString();
      if (tiefe == themaTiefe + 1) {
        if (feld == u"name") rc.theme = text;
        if (feld == u"titleLayout") rc.layout = text;
      } else if (feld == u"name") {
        font.family = text;
      } else if (feld == u"size") {
        // openbox reads the number the text begins with ("24pt" is 24).
        qsizetype ende = 0;
        while (ende < text.size() && (text[ende].isDigit() || (text[ende] == u'.' && ende > 0))) ++ende;
        bool ok = false;
        const double punkte = text.left(ende).toDouble(&ok);
        if (ok && punkte > 0 && punkte <= 500) font.pixels = punkte * dpi / 72;
      } else if (feld == u"weight") {
        font.bold = text.compare(u"bold", Qt::CaseInsensitive) == 0;
      } else if (feld == u"slant") {
        font.italic = text.compare(u"normal", Qt::CaseInsensitive) != 0;
      }
    } else if (r.isEndElement()) {
      if (themaTiefe > 0 && tiefe == themaTiefe + 1 && r.name() == u"font") {
        if (ort == u"ActiveWindow") rc.aktiv = font;
        else if (ort == u"InactiveWindow") rc.inaktiv = font;
        ort.clear();
      }
      if (tiefe == themaTiefe) themaTiefe = -1;
      feld.clear();
      --tiefe;
    }
  }
  if (r.hasError()) return {};
  return rc;
}

// How closely an X resource's name (components joined by '.', or by '*' for any run of
// them; '?' for any one) names `query`: a rank per level of the query, X's precedence
// being the first level where two names differ. None where it does not name the query.
std::optional<std::vector<int>> resourceRank(QStringView name, const QStringList& query) {
  struct Teil { QString text; bool lose; };
  std::vector<Teil> teile;
  QString text;
  bool lose = false;
  for (const QChar c : name) {
    if (c != u'.' && c != u'*') { text += c; continue; }
    if (!text.isEmpty()) teile.push_back({text, lose}), text.clear(), lose = false;
    if (c == u'*') lose = true;
  }
  if (text.isEmpty()) return std::nullopt;
  teile.push_back({text, lose});
  std::optional<std::vector<int>> best;
  std::vector<int> rang(static_cast<size_t>(query.size()), 0);
  // Rank of a level: 0 skipped by '*', then '?' before a name, a '.' before a '*'.
  auto passen = [&](auto&& selbst, size_t t, qsizetype q) -> void {
    if (t == teile.size()) {
      if (q == query.size() && (!best || rang > *best)) best = rang;
      return;
    }
    if (q == query.size()) return;
    const Teil& teil = teile[t];
    if (teil.text == u"?" || teil.text == query[q]) {
      rang[static_cast<size_t>(q)] = (teil.text == u"?" ? 1 : 3) + (teil.lose ? 0 : 1);
      selbst(selbst, t + 1, q + 1);
    }
    if (teil.lose) {
      rang[static_cast<size_t>(q)] = 0;
      selbst(selbst, t, q + 1);
    }
  };
  passen(passen, 0, 0);
  return best;
}

// How far into a texture openbox draws its bevel or border, on each side: a bevel of 1
// or 2 px unless it is flat, a flat one's border 1 px, none on one that shows its parent.
int texturMargin(const QString& textur) {
  const QString t = textur.toLower();
  if (t.contains(u"parentrelative")) return 0;
  if (t.contains(u"sunken") || t.contains(u"raised") || !t.contains(u"flat"))
    return t.contains(u"bevel2") ? 2 : 1;
  return t.contains(u"border") ? 1 : 0;
}

// A themerc is a list of X resources, "name: value", '!' starting a comment.
void parseThemerc(std::string_view text, TitleBar& bar) {
  static const QStringList ausrichtung = QStringLiteral("window.label.text.justify").split(u'.');
  std::optional<std::vector<int>> ausrichtungRang;
  // The active and the inactive caption's label texture, each the closest resource.
  static const QStringList etiketten[] = {QStringLiteral("window.active.label.bg").split(u'.'),
                                          QStringLiteral("window.inactive.label.bg").split(u'.')};
  std::optional<std::vector<int>> etikettRang[2];
  int etikettRand[2] = {0, 0};
  const QStringList zeilen = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(u'\n');
  for (const QString& zeile : zeilen) {
    const qsizetype doppelpunkt = zeile.indexOf(u':');
    if (zeile.trimmed().startsWith(u'!') || doppelpunkt < 0) continue;
    const QString name = zeile.left(doppelpunkt).trimmed();
    const QString wert = zeile.mid(doppelpunkt + 1).trimmed();
    bool ok = false;
    const int zahl = wert.toInt(&ok);
    const bool maszOk = ok && zahl >= 0 && zahl <= 200;
    if (name == u"padding.width" && maszOk) bar.padding = zahl;
    else if (name == u"window.client.padding.width" && maszOk) bar.clientPadding = zahl;
    else if (const auto rang = resourceRank(name, ausrichtung)) {
      // The closest name counts, and of equal ones the last, as X resolves them.
      if (!ausrichtungRang || *rang >= *ausrichtungRang) {
        ausrichtungRang = rang;
        bar.centred = wert.startsWith(u"center", Qt::CaseInsensitive);
      }
    } else if (name.contains(u"label.text.font") && wert.contains(u"shadow=y", Qt::CaseInsensitive)) {
      int versatz = 1;
      for (const QString& teil : wert.split(u':'))
        if (teil.startsWith(u"shadowoffset=", Qt::CaseInsensitive)) versatz = std::abs(teil.mid(13).toInt());
      bar.shadow = std::max(bar.shadow, std::min(versatz, 20));
    }
    for (int i = 0; i < 2; ++i) {
      const auto rang = resourceRank(name, etiketten[i]);
      if (rang && (!etikettRang[i] || *rang >= *etikettRang[i])) {
        etikettRang[i] = rang;
        etikettRand[i] = texturMargin(wert);
      }
    }
  }
  bar.labelMargin = std::max(etikettRand[0], etikettRand[1]);
}

std::optional<std::string> readSmall(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  std::string text;
  if (runtime::readFileChecked(QFile::encodeName(path).toStdString(), text, 1 << 20) != runtime::ReadStatus::Ok)
    return std::nullopt;
  return text;
}

QStringList dirsFrom(const char* variable, const QString& otherwise) {
  const QString wert = QString::fromLocal8Bit(qgetenv(variable));
  return (wert.isEmpty() ? otherwise : wert).split(u':', Qt::SkipEmptyParts);
}

// Where openbox looks for its rc.xml when it was not given one.
std::optional<std::string> defaultRc() {
  const QString home = QDir::homePath();
  QStringList orte = dirsFrom("XDG_CONFIG_HOME", home + "/.config");
  orte += dirsFrom("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
  for (const QString& ort : orte)
    if (auto text = readSmall(ort + "/openbox/rc.xml")) return text;
  return std::nullopt;
}

std::optional<std::string> themerc(const QString& theme) {
  if (theme.isEmpty() || theme.contains(u'/') || theme == u"..") return std::nullopt;
  const QString home = QDir::homePath();
  QStringList orte{home + "/.themes"};
  orte += dirsFrom("XDG_DATA_HOME", home + "/.local/share").replaceInStrings(QRegularExpression("$"), "/themes");
  orte += dirsFrom("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
              .replaceInStrings(QRegularExpression("$"), "/themes");
  for (const QString& ort : orte)
    if (auto text = readSmall(ort + "/" + theme + "/openbox-3/themerc")) return text;
  return std::nullopt;
}

#if defined(TAVRIN_XCB) && QT_CONFIG(xcb)
QByteArray rootProperty(xcb_connection_t* c, xcb_window_t root, const char* name) {
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  if (!atom) return {};
  const xcb_atom_t a = atom->atom;
  free(atom);
  if (a == XCB_ATOM_NONE) return {};
  xcb_get_property_reply_t* p =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, a, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16), nullptr);
  if (!p) return {};
  QByteArray wert;
  if (p->format == 8)
    wert = QByteArray(static_cast<const char*>(xcb_get_property_value(p)), xcb_get_property_value_length(p));
  free(p);
  return wert;
}
#endif

}  // namespace

std::optional<TitleBar> openboxTitleBar(std::string_view rcXml, std::string_view themercText, double dpi) {
  // Written so that a resolution that is no number (nan) fails too.
  if (!(dpi > 0 && dpi <= 2000)) return std::nullopt;
  const OpenboxRc rc = parseRc(rcXml, dpi);
  if (!rc.aktiv && !rc.inaktiv) return std::nullopt;
  TitleBar bar;
  for (const auto& f : {rc.aktiv, rc.inaktiv})
    if (f) bar.fonts.push_back(*f);
  if (!rc.layout.isEmpty()) bar.layout = rc.layout.toUpper();
  parseThemerc(themercText, bar);
  return bar;
}

std::optional<TitleBar> reportedTitleBar() {
#if defined(TAVRIN_XCB) && QT_CONFIG(xcb)
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
  auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x ? x->connection() : nullptr;
  if (!c) return std::nullopt;
  const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!s) return std::nullopt;
  const QByteArray version = rootProperty(c, s->root, "_OB_VERSION");
  QString theme = QString::fromUtf8(rootProperty(c, s->root, "_OB_THEME"));
  if (version.isEmpty() && theme.isEmpty()) return std::nullopt;
  const QString rcPfad = QString::fromUtf8(rootProperty(c, s->root, "_OB_CONFIG_FILE"));
  const std::optional<std::string> rc = rcPfad.isEmpty() ? defaultRc() : readSmall(rcPfad);
  if (!rc) return std::nullopt;
  // openbox sizes its fonts at the resolution the X resources gave when it started, else
  // at the screen's own, and keeps it: resources changed since would make the caption
  // look smaller than it is drawn. The largest of them, and no less than Xft's usual 96,
  // never measures it short.
  double dpi = 96;
  for (const QByteArray& zeile : rootProperty(c, s->root, "RESOURCE_MANAGER").split('\n'))
    if (zeile.startsWith("Xft.dpi:")) {
      const double xft = zeile.mid(8).trimmed().toDouble();
      if (xft > 0 && xft <= 2000) dpi = std::max(dpi, xft);
    }
  if (s->height_in_millimeters > 0) {
    const double schirm = s->height_in_pixels * 25.4 / s->height_in_millimeters;
    if (schirm > 0 && schirm <= 2000) dpi = std::max(dpi, schirm);
  }
  if (theme.isEmpty()) theme = parseRc(*rc, dpi).theme;
  const std::optional<std::string> thema = themerc(theme);
  if (!thema) return std::nullopt;
  return openboxTitleBar(*rc, *thema, dpi);
#else
  return std::nullopt;
#endif
}

int captionWidth(const QString& title, const TitleBar& bar) {
  // openbox makes the bar's elements as tall as the taller of the two fonts with its
  // shadow and the label's bevel: the icon that high, the buttons 2 px less,
  // each with the padding beside it.
  const qsizetype caption = bar.layout.indexOf(u'L');
  if (caption < 0 || bar.fonts.empty()) return 0;
  int hoehe = 0, text = 0;
  for (const TitleBar::Font& f : bar.fonts) {
    QFont q(f.family);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setPointSizeF(f.pixels * 72 / QFontMetricsF(q).fontDpi());
    const QFontMetricsF m(q);
    hoehe = std::max(hoehe, int(std::ceil(m.height())) + bar.shadow + 2 * bar.labelMargin);
    // Qt lays the text out hinted, the window manager's pango not: Qt's may come out
    // up to a twentieth narrower.
    text = std::max(text, int(std::ceil(m.horizontalAdvance(title) * 1.05)) + bar.shadow);
  }
  auto seite = [&](QStringView elemente) {
    int breite = bar.padding + 1;
    for (QChar e : elemente) {
      if (e == u'N') breite += hoehe + bar.padding + 1;
      else if (QStringView(u"DSIMC").contains(e)) breite += hoehe - 2 + bar.padding + 1;
    }
    return breite;
  };
  const int links = seite(QStringView(bar.layout).left(caption));
  const int rechts = seite(QStringView(bar.layout).mid(caption + 1));
  // The caption keeps 2 px free at each of its ends, inside its label's bevel.
  const int beschriftung = text + 4 + 2 * bar.labelMargin;
  const int rahmen = bar.centred ? 2 * std::max(links, rechts) : links + rechts;
  return std::max(0, beschriftung + rahmen - 2 * bar.clientPadding);
}

}  // namespace tavrin::platform
