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

std::optional<long long> leadingInteger(QStringView text);

// Points as openbox's rc.xml gives them; pixels follow once the resolution is known. An
// element's text is all the text inside it, comments left out, stripped of blanks, as
// openbox's XML parser gives it.
OpenboxRc parseRc(std::string_view xml, double dpi) {
  OpenboxRc rc;
  QXmlStreamReader r(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
  int tiefe = 0, themaTiefe = -1;
  QString ort;
  TitleBar::Font font;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      ++tiefe;
      const QString name = r.name().toString();
      const bool imThema = themaTiefe > 0 && tiefe == themaTiefe + 1;
      if (tiefe == 2 && name == u"theme") {
        themaTiefe = tiefe;
      } else if (imThema && name == u"font") {
        ort = r.attributes().value(QStringLiteral("place")).toString();
        font = {QStringLiteral("sans"), 8 * dpi / 72, false, false};
      } else if (imThema || (themaTiefe > 0 && tiefe == themaTiefe + 2 && !ort.isEmpty())) {
        const QString text = r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        --tiefe;  // its end is read with its text
        if (imThema) {
          if (name == u"name") rc.theme = text;
          if (name == u"titleLayout") rc.layout = text;
        } else if (name == u"name") {
          font.family = text;
        } else if (name == u"size") {
          // openbox takes the whole number the text begins with ("24pt" is 24, "+20" 20)
          // where it is above 0; far above any screen's room it needs no more.
          if (const auto punkte = leadingInteger(text); punkte && *punkte > 0)
            font.pixels = double(std::min<long long>(*punkte, 500)) * dpi / 72;
        } else if (name == u"weight") {
          font.bold = text.compare(u"bold", Qt::CaseInsensitive) == 0;
        } else if (name == u"slant") {
          font.italic = text.compare(u"normal", Qt::CaseInsensitive) != 0;
        }
      }
    } else if (r.isEndElement()) {
      if (themaTiefe > 0 && tiefe == themaTiefe + 1 && r.name() == u"font") {
        if (ort.compare(u"ActiveWindow", Qt::CaseInsensitive) == 0) rc.aktiv = font;
        else if (ort.compare(u"InactiveWindow", Qt::CaseInsensitive) == 0) rc.inaktiv = font;
        ort.clear();
      }
      if (tiefe == themaTiefe) themaTiefe = -1;
      --tiefe;
    }
  }
  if (r.hasError()) return {};
  return rc;
}

// An X resource as Xlib reads it from a line "name: value": its name's components, each
// after a tight ('.') or loose ('*') binding, and the value from its first non-blank.
struct Ressource {
  struct Teil { QString text; bool lose; };
  std::vector<Teil> name;
  QString wert;
};

// The lines Xlib takes: blanks before the name and around the colon, '!' starting a
// comment; a name with a blank inside it or ending in a binding is no resource.
std::vector<Ressource> parseResources(std::string_view text) {
  std::vector<Ressource> liste;
  auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  const QStringList zeilen = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).split(u'\n');
  for (const QString& zeile : zeilen) {
    qsizetype i = 0;
    while (i < zeile.size() && blank(zeile[i])) ++i;
    if (i == zeile.size() || zeile[i] == u'!' || zeile[i] == u'#') continue;
    const qsizetype doppelpunkt = zeile.indexOf(u':', i);
    if (doppelpunkt < 0) continue;
    qsizetype ende = doppelpunkt;
    while (ende > i && blank(zeile[ende - 1])) --ende;
    Ressource r;
    QString teil;
    bool lose = false, gut = true;
    for (qsizetype k = i; k < ende && gut; ++k) {
      const QChar c = zeile[k];
      if (blank(c)) gut = false;
      else if (c != u'.' && c != u'*') teil += c;
      else {
        if (!teil.isEmpty()) r.name.push_back({teil, lose}), teil.clear(), lose = false;
        if (c == u'*') lose = true;
      }
    }
    if (!gut || teil.isEmpty()) continue;
    r.name.push_back({teil, lose});
    qsizetype w = doppelpunkt + 1;
    while (w < zeile.size() && blank(zeile[w])) ++w;
    r.wert = zeile.mid(w);
    if (r.wert.endsWith(u'\r')) r.wert.chop(1);
    liste.push_back(std::move(r));
  }
  return liste;
}

// How closely a resource names the query (its names, and its classes as the reader asks
// with them): a rank per level of the query, X's precedence being the first level where
// two resources differ. None where it does not name the query.
std::optional<std::vector<int>> resourceRank(const Ressource& r, const QStringList& namen,
                                             const QStringList& klassen) {
  std::optional<std::vector<int>> best;
  std::vector<int> rang(static_cast<size_t>(namen.size()), 0);
  // Rank of a level: 0 skipped by '*', then '?', a class, a name, each tight before loose.
  auto passen = [&](auto&& selbst, size_t t, qsizetype q) -> void {
    if (t == r.name.size()) {
      if (q == namen.size() && (!best || rang > *best)) best = rang;
      return;
    }
    if (q == namen.size()) return;
    const Ressource::Teil& teil = r.name[t];
    const int art = teil.text == namen[q] ? 5 : teil.text == klassen[q] ? 3 : teil.text == u"?" ? 1 : 0;
    if (art > 0) {
      rang[static_cast<size_t>(q)] = art + (teil.lose ? 0 : 1);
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

// The value X gives for a resource: the closest, and of equal ones the last. The class
// is the name with each component's first letter in upper case, as openbox asks.
const QString* resource(const std::vector<Ressource>& liste, const QString& name,
                        std::optional<QStringList> klassen = std::nullopt) {
  const QStringList namen = name.split(u'.');
  if (!klassen) {
    klassen = namen;
    for (QString& k : *klassen)
      if (!k.isEmpty()) k[0] = k[0].toUpper();
  }
  const QString* wert = nullptr;
  std::optional<std::vector<int>> bester;
  for (const Ressource& r : liste)
    if (const auto rang = resourceRank(r, namen, *klassen); rang && (!bester || *rang >= *bester)) {
      bester = rang;
      wert = &r.wert;
    }
  return wert;
}

// A number as C's strtol reads it in base 10 (blanks, a sign, digits); none where the
// text does not begin with one. Held within int's range.
std::optional<long long> leadingInteger(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool minus = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) minus = text[i++] == u'-';
  const qsizetype anfang = i;
  long long zahl = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    zahl = std::min<long long>(zahl * 10 + (text[i].unicode() - u'0'), 1LL << 31);
  if (i == anfang) return std::nullopt;
  return minus ? -zahl : zahl;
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

// A themerc is a list of X resources; openbox asks for each value by its name and class,
// keeping a number only within its range and otherwise its default.
void parseThemerc(std::string_view text, TitleBar& bar) {
  const std::vector<Ressource> liste = parseResources(text);
  auto zahl = [&](const char* name, int standard) {
    const QString* wert = resource(liste, QString::fromLatin1(name));
    const std::optional<long long> z = wert ? leadingInteger(*wert) : std::nullopt;
    return z && *z >= 0 && *z <= 100 ? int(*z) : standard;
  };
  bar.padding = zahl("padding.width", 3);
  bar.paddingHeight = zahl("padding.height", bar.padding);
  bar.border = zahl("border.width", 1);
  // openbox's own default is the padding in some versions, none in others: none is never
  // too little.
  bar.clientPadding = zahl("window.client.padding.width", 0);
  bar.clientPaddingHeight = zahl("window.client.padding.height", bar.clientPadding);
  if (const QString* wert = resource(liste, QStringLiteral("window.label.text.justify")))
    bar.centred = wert->startsWith(u"center", Qt::CaseInsensitive);
  // Each caption's label: its texture's bevel or border, and its text's shadow, which
  // openbox draws as far from it as the theme says.
  for (const char* fenster : {"active", "inactive"}) {
    const QString label = QStringLiteral("window.%1.label.").arg(QLatin1String(fenster));
    if (const QString* wert = resource(liste, label + "bg"))
      bar.labelMargin = std::max(bar.labelMargin, texturMargin(*wert));
    const QString* font = resource(liste, label + "text.font");
    if (!font || !font->contains(u"shadow=y", Qt::CaseInsensitive)) continue;
    long long versatz = 1;
    if (const qsizetype an = font->indexOf(u"shadowoffset=", 0, Qt::CaseInsensitive); an >= 0) {
      // Its sign, then its digits, as openbox reads it; none is 0.
      const QStringView rest = QStringView(*font).mid(an + 13);
      versatz = rest.startsWith(u'+') || rest.startsWith(u' ') ? 0 : leadingInteger(rest).value_or(0);
    }
    bar.shadow = std::max(bar.shadow, int(std::min<long long>(std::abs(versatz), 1 << 16)));
  }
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

std::optional<double> xftDpi(std::string_view resources) {
  static const QStringList klassen{QStringLiteral("Program"), QStringLiteral("Name")};
  const QString* wert = resource(parseResources(resources), QStringLiteral("Xft.dpi"), klassen);
  if (!wert) return std::nullopt;
  // Read as Xft reads it, with strtod.
  const QByteArray text = wert->toLatin1();
  char* ende = nullptr;
  const double dpi = std::strtod(text.constData(), &ende);
  if (ende == text.constData()) return std::nullopt;
  return dpi;
}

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
  const QByteArray resourcen = rootProperty(c, s->root, "RESOURCE_MANAGER");
  if (const auto xft = xftDpi(std::string_view(resourcen.constData(), size_t(resourcen.size())));
      xft && *xft > 0 && *xft <= 2000)
    dpi = std::max(dpi, *xft);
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

namespace {

QFontMetricsF metrics(const TitleBar::Font& f, double faktor = 1) {
  QFont q(f.family);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setPointSizeF(f.pixels * faktor * 72 / QFontMetricsF(q).fontDpi());
  return QFontMetricsF(q);
}

// The caption's label as high as the taller font with its shadow and the label's bevel;
// the font's height rounded up, or as pango rounds it.
int labelHeight(const TitleBar& bar, double faktor = 1, double (*runden)(double) = std::ceil) {
  int hoehe = 0;
  for (const TitleBar::Font& f : bar.fonts)
    hoehe = std::max(hoehe, int(runden(metrics(f, faktor).height())) + bar.shadow + 2 * bar.labelMargin);
  return hoehe;
}

}  // namespace

TitleBar drawnAsFramed(TitleBar bar, int frameTop) {
  // openbox makes the label's height even, the bar the padding higher, and puts the
  // client's padding and a border above and below it.
  auto oben = [&](double faktor) {
    const int label = labelHeight(bar, faktor, [](double h) { return std::round(h); });
    return label + label % 2 + 2 * bar.paddingHeight + 2 * bar.border + bar.clientPaddingHeight;
  };
  if (bar.fonts.empty() || oben(1) >= frameTop) return bar;
  // The largest fonts that make the top no higher than it is.
  double klein = 1, gross = 2;
  while (oben(gross) <= frameTop && gross < 64) klein = gross, gross *= 2;
  for (int i = 0; i < 24; ++i) {
    const double mitte = (klein + gross) / 2;
    (oben(mitte) <= frameTop ? klein : gross) = mitte;
  }
  for (TitleBar::Font& f : bar.fonts) f.pixels *= klein;
  return bar;
}

int captionWidth(const QString& title, const TitleBar& bar) {
  // openbox makes the bar's elements as tall as the taller of the two fonts with its
  // shadow and the label's bevel: the icon that high, the buttons 2 px less,
  // each with the padding beside it.
  const qsizetype caption = bar.layout.indexOf(u'L');
  if (caption < 0 || bar.fonts.empty()) return 0;
  const int hoehe = labelHeight(bar);
  int text = 0;
  // Qt lays the text out hinted, the window manager's pango not: Qt's may come out up to
  // a twentieth narrower.
  for (const TitleBar::Font& f : bar.fonts)
    text = std::max(text, int(std::ceil(metrics(f).horizontalAdvance(title) * 1.05)) + bar.shadow);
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
