// The settings store's files: QSettings' INI format both ways, a full disk, a link
// kept in the user's own folders, a file that cannot be read, and two programs
// changing one file at once.
#include <QDateTime>
#include <QDir>
#include <QRect>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <atomic>
#include <set>
#include <chrono>
#include <QCoreApplication>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "../fulldisk.h"
#include "../rechte.h"
#include "../tausch.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "runtime/textfile.h"
#include "testapp.h"

using namespace tavrin::platform;

namespace {

QByteArray inhalt(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

void schreibe(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(bytes);
}

QByteArray achtZuletzt() {
  QByteArray b = "[Recent%20Files]\n";
  for (int i = 1; i <= 8; ++i) b += "RecentFile" + QByteArray::number(i) + "=/home/u/projekt/datei" + QByteArray::number(i) + ".a51\n";
  return b;
}

// Restores the store's location and TMPDIR whatever a test did.
struct StoreIn {
  explicit StoreIn(const QString& dir) : tmp(qgetenv("TMPDIR")) { SettingsStore::setLocation(dir); }
  ~StoreIn() {
    SettingsStore::setLocation(QString());
    if (tmp.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmp);
  }
  QByteArray tmp;
};

}  // namespace

// First in this program: the temporary folder must be full before anything uses it.
TEST(SettingsStoreFile, AFullTemporaryFolderChangesNothingAndAFullStoreFolderKeepsTheOldFile) {
  QTemporaryDir store, temp;
  StoreIn in(store.path());
  const QString conf = store.filePath("Tavrin.conf");
  schreibe(conf, achtZuletzt());
  {
    tavrin::testsupport::SmallDisk voll(toFileName(temp.path()));
    if (voll.mounted()) {
      voll.leaveFree(0);
      qputenv("TMPDIR", temp.path().toLocal8Bit());
      ScriptedDialogs script;
      EXPECT_EQ(SettingsStore::getAllSettings("Tavrin", "Recent Files").size(), 8u);
      SettingsStore::saveSetting("Tavrin", "Programme", "Rechner", "rechner");
      EXPECT_EQ(inhalt(conf), achtZuletzt() + "\n[Programme]\nRechner=rechner\n");
      EXPECT_TRUE(DialogScript::log().empty());
      if (in.tmp.isNull()) qunsetenv("TMPDIR");
      else qputenv("TMPDIR", in.tmp);
    }
  }

  // The store's own folder full: the file stays exactly as it was, and the message names it.
  QTemporaryDir klein;
  StoreIn in2(klein.path());
  tavrin::testsupport::SmallDisk voll(toFileName(klein.path()));
  const QString kleinConf = klein.filePath("Tavrin.conf");
  QByteArray alt = achtZuletzt();
  while (alt.size() < 2725) alt += "; Kommentar\n";
  schreibe(kleinConf, alt);
  voll.leaveFree(0);
  ScriptedDialogs script;
  DialogScript::pushMessageBoxAnswer(MsgOk);
  SettingsStore::saveSetting("Tavrin", "Recent Files", "RecentFile9", QString(3000, u'x'));
  EXPECT_EQ(inhalt(kleinConf), alt);
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_TRUE(DialogScript::log()[0].prompt.startsWith("Fehler Nummer 61 wurde ausgelöst von Tavrin"));
  EXPECT_TRUE(DialogScript::log()[0].prompt.endsWith(": " + kleinConf)) << DialogScript::log()[0].prompt.toStdString();
  EXPECT_EQ(QDir(klein.path()).entryList(QDir::Files | QDir::Hidden).filter("Tavrin"), QStringList{"Tavrin.conf"})
      << "no half-written copy is left";
}

// A kill at the moment the new file is to take the old one's place leaves it, and the
// claim on its hidden place, beside the store's file; the next save takes both away.
TEST(SettingsStoreFile, ACopyLeftByAKillAtTheSwapGoesWithTheNextSave) {
  QTemporaryDir dir;
  StoreIn in(dir.path());
  const QString conf = dir.filePath("Tavrin.conf");
  schreibe(conf, achtZuletzt());
  ScriptedDialogs script;
  ASSERT_TRUE(tavrin::testsupport::beimTauschenGetoetet(
      [] { SettingsStore::saveSetting("Tavrin", "Programme", "Rechner", "nie gespeichert"); }));
  const auto namen = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); };
  ASSERT_EQ(namen().size(), 3) << namen().join(' ').toStdString();
  EXPECT_EQ(inhalt(conf), achtZuletzt());
  SettingsStore::saveSetting("Tavrin", "Programme", "Rechner", "rechner");
  EXPECT_EQ(namen(), QStringList{"Tavrin.conf"});
  EXPECT_EQ(inhalt(conf), achtZuletzt() + "\n[Programme]\nRechner=rechner\n");
  EXPECT_TRUE(DialogScript::log().empty());
}

// Values and keys as QSettings writes them read back the same, and QSettings reads
// what the store writes; QSettings is the judge of every odd case.
TEST(SettingsStoreFile, QSettingsAndTheStoreReadEachOthersFiles) {
  QTemporaryDir dir;
  const QStringList werte{"/home/u/mein projekt/a.a51", "a;b", "a,b", "x=y", " vorne", "hinten ", "\"zitiert\"",
                          "C:\\pfad\\", "Umlaute äöüß € 𝄞", "@at", "@@zwei", "zeile\nzwei\tTab\r", "", "\x01" "1f",
                          "#kein Kommentar", "[keine Sektion]", "%41"};
  const QStringList schluessel{"Recent Files/RecentFile1", "SOFTWARE/Microsoft/Shared Tools/MSINFO/PATH",
                               "Sektion ä/Schlüssel €", "General/x", "a%b/c d", "Programme/Rechner"};
  const QString vonQt = dir.filePath("qt.conf");
  {
    QSettings s(vonQt, QSettings::IniFormat);
    for (int i = 0; i < werte.size(); ++i) s.setValue(schluessel[i % schluessel.size()] + QString::number(i), werte[i]);
  }
  IniText gelesen(inhalt(vonQt).toStdString());
  IniText geschrieben;
  for (int i = 0; i < werte.size(); ++i) {
    const QString k = schluessel[i % schluessel.size()] + QString::number(i);
    EXPECT_EQ(gelesen.value(k), werte[i]) << k.toStdString();
    geschrieben.setValue(k, werte[i]);
  }
  QStringList unter = gelesen.childKeys("SOFTWARE/Microsoft/Shared Tools/MSINFO");
  unter.sort();
  EXPECT_EQ(unter, (QStringList{"PATH1", "PATH13", "PATH7"}));
  const QString vonUns = dir.filePath("wir.conf");
  schreibe(vonUns, QByteArray::fromStdString(geschrieben.bytes()));
  QSettings s(vonUns, QSettings::IniFormat);
  for (int i = 0; i < werte.size(); ++i) {
    const QString k = schluessel[i % schluessel.size()] + QString::number(i);
    EXPECT_EQ(s.value(k).toString(), werte[i]) << k.toStdString();
  }

}

// A file name's bytes that are no UTF-8 (held as U+DC80 + byte) are kept whole, as
// escapes that the store and QSettings read back alike (QSettings itself would write
// "?"); a UTF-8 name stays as readable as it was.
TEST(SettingsStoreFile, ANameInRawBytesIsKeptWholeAndUtf8StaysReadable) {
  QTemporaryDir dir;
  const QString roh = QString::fromUtf16(u"/p/M\xDCFCller.a51"), ziffer = QString::fromUtf16(u"Z\xDCE4" "b\xDCE4" "1\xDC80");
  IniText geschrieben;
  geschrieben.setValue("Recent Files/RecentFile1", roh);
  geschrieben.setValue("Recent Files/RecentFile2", ziffer);
  geschrieben.setValue("Recent Files/RecentFile3", "/p/M\u00fcller.a51");
  EXPECT_EQ(geschrieben.bytes(), "[Recent%20Files]\nRecentFile1=/p/M\\xdcfcller.a51\n"
                                 "RecentFile2=Z\\xdce4\\x62\\xdce4\\x31\\xdc80\nRecentFile3=/p/M\xC3\xBCller.a51\n");
  const QString f = dir.filePath("wir.conf");
  schreibe(f, QByteArray::fromStdString(geschrieben.bytes()));
  IniText gelesen(inhalt(f).toStdString());
  QSettings s(f, QSettings::IniFormat);
  for (const auto& [k, wert] : {std::pair{"RecentFile1", roh}, {"RecentFile2", ziffer}, {"RecentFile3", QString("/p/M\u00fcller.a51")}}) {
    EXPECT_EQ(gelesen.value(QString("Recent Files/") + k), wert) << k;
    EXPECT_EQ(s.value(QString("Recent Files/") + k).toString(), wert) << k;
  }
}

// Shown, a byte that is no UTF-8 is its Windows-1252 letter, or "?" where the code
// page has none; a character beyond the basic plane (whose second half may look like
// such a byte) stays itself.
TEST(FileNameText, RawBytesShowAsTheirLettersAndComeBackWhole) {
  const std::string roh = "/p/M\xFC" "ller \x80\xF0\x9F\x92\x80\x81\x9D.a51";
  const QString name = fromFileName(roh);
  EXPECT_EQ(toFileName(name), roh);
  EXPECT_EQ(shownName(name), QString::fromUtf8("/p/M\xC3\xBCller \xE2\x82\xAC\xF0\x9F\x92\x80??.a51"));
}

namespace {

// Every group a file's keys name, the top level included.
QStringList gruppen(const QStringList& keys) {
  QStringList out{QString()};
  for (const QString& k : keys)
    for (qsizetype i = k.indexOf('/'); i > 0; i = k.indexOf('/', i + 1))
      if (!out.contains(k.left(i))) out << k.left(i);
  return out;
}

// What QSettings makes of a file once it has read every section: each key's value,
// and each group's child keys (bar the empty one, which no caller can name).
void liestWieQSettings(const QString& f, const QByteArray& text, const std::string& fall) {
  schreibe(f, text);
  QSettings q(f, QSettings::IniFormat);
  const IniText ini(text.toStdString());
  const QStringList keys = q.allKeys();
  for (const QString& k : keys) {
    if (k.isEmpty() || k.endsWith('/')) {
      EXPECT_FALSE(ini.contains(k)) << fall << " " << k.toStdString();
      continue;
    }
    EXPECT_TRUE(ini.contains(k)) << fall << " " << k.toStdString();
    EXPECT_EQ(ini.value(k), q.value(k).toString()) << fall << " " << k.toStdString();
  }
  for (const QString& g : gruppen(keys)) {
    q.beginGroup(g);
    QStringList qt = q.childKeys(), wir = ini.childKeys(g);
    q.endGroup();
    qt.removeAll(QString());
    std::sort(qt.begin(), qt.end());
    std::sort(wir.begin(), wir.end());
    EXPECT_EQ(wir, qt) << fall << " [" << g.toStdString() << "]";
  }
}

// The kinds of line end a file has: CR LF, LF, CR.
std::set<std::string> zeilenenden(const QByteArray& text) {
  std::set<std::string> out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
    out.insert(crlf ? "\r\n" : std::string(1, text[i]));
    if (crlf) ++i;
  }
  return out;
}

}  // namespace

// The store reads every file as QSettings reads it, users' hand-edited files and
// QSettings' own with a byte-order mark or CR LF added; a change to such a file
// leaves every other key as QSettings read it, and adds no second section.
TEST(SettingsStoreFile, EveryFileReadsAsQSettingsReadsIt) {
  QTemporaryDir dir;
  const QString f = dir.filePath("hand.conf");
  std::vector<std::pair<std::string, QByteArray>> faelle{
      {"Kommentar", "; Kommentar\r\n[Recent%20Files]\r\nRecentFile1 = /p/a.a51 \r\nRecentFile2=\"/p/b c.a51\" ; Rest\r\n"},
      {"Fortsetzung", "[Recent%20Files]\nRecentFile1=/p/a\\\n.a51\nRecentFile2=a, b\nRecentFile2=c\n[Recent Files]\nRecentFile3=d\n"},
      {"General", "RecentFile1=oben\n[general]\nRecentFile2=allgemein\n[%General]\nRecentFile1=sektion\n[Recent%20Files\n"},
      {"Anfuehrung", "[Recent%20Files]\nRecentFile1=\"offen\nRecentFile2=zu\"\nRecentFile3=\\x41\\102\\q@@\nRecentFile4=@ByteArray(b)\n"},
      {"BOM", "\xEF\xBB\xBF[Recent%20Files]\r\nRecentFile1=/p/a.a51\r\nRecentFile2=/p/b.a51\r\n"},
      {"BOM vor Schluessel", "\xEF\xBB\xBFoben=1\n[S]\nk=2\n"},
      {"Tab am Ende", "[Programme]\nRechner=xcalc\\t\nb=a \\t \nc=a\\x41  \nd=a\\101  \ne=a\\q  \nf=\"a\" , b  \ng=\"a \"  \n"},
      {"Schraegstrich am Ende", "[S]\nk=a  \\"},
      {"\\x am Ende", "[S]\nk=a  \\x"},
      {"UTF-8 ueber ein Escape", "[S]\nk=\xC3\\x41\xA4\n"},
      {"General vor S", "[General]\nS\\k=general\n[S]\nk=sec\n"},
      {"S vor General", "[S]\nk=sec\n[General]\nS\\k=general\nx=1\n"},
      {"verschachtelt", "[S]\nT\\k=a\n[S\\T]\nk=b\n[S]\nT\\k=c\nT\\m=d\n"},
      {"Schluessel", "=oben\n[S]\n%+1=a\nx%U0x1F=b\n=c\n% 1=d\n%-1=f\n%U+001=g\n%u0041=h\n%41%=j\n\vk\f=l\n"},
      {"Werte", "[V]\nr=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\ns=@Rect(1 2 3 4)\nt=@Rect(1  2 3 4)\nw=@Size(1 2\n"
                "v=@String(xy)\nx=@Invalid()\ny=@ByteArray(\xC3\xA4)\nz=@@@\nu=a,\nq=x, \"@@y\"\np=@Point(1 2)\n"},
      // A new section takes the file's own line end, wherever its first one stands.
      {"BOM und Leerzeile CR LF", "\xEF\xBB\xBF\r\n"},
      {"CR LF nur im Kommentar", "; Kommentar\r\nRechner=x"},
      {"CR LF ohne letztes Zeilenende", "[Programme]\r\nRechner=x"},
      {"LF ohne letztes Zeilenende", "[Programme]\nRechner=x"},
      {"CR ohne letztes Zeilenende", "; Kommentar\r[Programme]\rRechner=x"},
  };
  // QSettings' own file with typed values, also with a byte-order mark and CR LF.
  QFile::remove(f);
  {
    QSettings s(f, QSettings::IniFormat);
    s.setValue("Programme/Rechner", "xcalc\t");
    s.setValue("Programme/Leer", " \t ");
    s.setValue("Recent Files/RecentFile1", "/p/ä b.a51");
    s.setValue("Recent Files/RecentFile2", "/p/c.a51\t\t");
    s.setValue("Typen/Zahl", 5);
    s.setValue("Typen/Wahr", true);
    s.setValue("Typen/Datum", QDateTime(QDate(2024, 2, 29), QTime(13, 5)));
    s.setValue("Typen/Rechteck", QRect(1, 2, 3, 4));
    s.setValue("Typen/Bytes", QByteArray("a\0b\xff", 4));
    s.setValue("Typen/Liste", QStringList{"a", "@b"});
    s.setValue("Typen/Eins", QStringList{"x"});
    s.setValue("Typen/Zahlen", QVariant::fromValue(QList<int>{1, 2}));
    s.setValue("Typen/Nichts", QVariant());
    s.setValue("General/x", "y");
  }
  const QByteArray qt = inhalt(f);
  QByteArray crlf = qt;
  crlf.replace("\n", "\r\n");
  faelle.push_back({"QSettings", qt});
  faelle.push_back({"QSettings mit BOM", "\xEF\xBB\xBF" + qt});
  faelle.push_back({"QSettings CR LF", crlf});
  faelle.push_back({"QSettings BOM CR LF", "\xEF\xBB\xBF" + crlf});

  for (const auto& [fall, text] : faelle) {
    liestWieQSettings(f, text, fall);

    // Changed: one key replaced, one added, every other as QSettings read it before.
    QMap<QString, QVariant> vorher;
    {
      QSettings q(f, QSettings::IniFormat);
      for (const QString& k : q.allKeys()) vorher[k] = q.value(k);
    }
    IniText ini(text.toStdString());
    ini.setValue("Recent Files/RecentFile1", "/p/neu.a51");
    ini.setValue("Recent Files/RecentFile9", "/p/neun.a51");
    const QByteArray nachher = QByteArray::fromStdString(ini.bytes());
    liestWieQSettings(f, nachher, fall + " geändert");
    vorher["Recent Files/RecentFile1"] = "/p/neu.a51";
    vorher["Recent Files/RecentFile9"] = "/p/neun.a51";
    QSettings q(f, QSettings::IniFormat);
    for (auto it = vorher.begin(); it != vorher.end(); ++it)
      EXPECT_EQ(q.value(it.key()), it.value()) << fall << " geändert " << it.key().toStdString();
    EXPECT_EQ(q.allKeys().size(), vorher.size()) << fall;
    EXPECT_LE(nachher.count("[Recent%20Files]"), std::max<qsizetype>(1, text.count("[Recent%20Files]"))) << fall;
    EXPECT_EQ(nachher.startsWith("\xEF\xBB\xBF"), text.startsWith("\xEF\xBB\xBF")) << fall;
    // A file with one kind of line end keeps it; one without any gets QSettings' own.
    const std::set<std::string> enden = zeilenenden(text);
    if (enden.size() <= 1) {
      EXPECT_EQ(zeilenenden(nachher), enden.empty() ? std::set<std::string>{"\n"} : enden) << fall;
    }
  }
}

// A change touches its own line: comments, line ends and the other keys stay as
// they were; a section emptied goes.
TEST(SettingsStoreFile, AChangeLeavesTheRestOfTheFileAsItWas) {
  IniText ini("; von Hand\r\n[Recent%20Files]\r\nRecentFile1 = /p/a.a51\r\n\r\n[Programme]\r\nRechner=x\r\n");
  ini.setValue("Recent Files/RecentFile1", "/p/neu.a51");
  ini.setValue("Recent Files/RecentFile2", "/p/b.a51");
  ini.setValue("Neu/Schlüssel", "1");
  EXPECT_EQ(ini.bytes(),
            "; von Hand\r\n[Recent%20Files]\r\nRecentFile1=/p/neu.a51\r\nRecentFile2=/p/b.a51\r\n\r\n[Programme]\r\n"
            "Rechner=x\r\n\r\n[Neu]\r\nSchl%FCssel=1\r\n");
  ini.remove("Programme");
  ini.remove("Recent Files/RecentFile1");
  EXPECT_EQ(ini.bytes(), "; von Hand\r\n[Recent%20Files]\r\nRecentFile2=/p/b.a51\r\n\r\n[Neu]\r\nSchl%FCssel=1\r\n");
  ini.remove("Neu");
  ini.remove("Recent Files");
  EXPECT_EQ(ini.bytes(), "; von Hand\r\n");
}

// Dotfiles: a link in the config folder leads to the user's own file. It stays a
// link; its target is replaced in its own folder with its own bits, made when
// missing; a link to no file at all is refused like a FIFO.
TEST(SettingsStoreFile, ALinkToTheUsersOwnFileIsFollowedAndKept) {
  QTemporaryDir home;
  const QString config = home.filePath("config"), dotfiles = home.filePath("dotfiles");
  ASSERT_TRUE(QDir().mkpath(config) && QDir().mkpath(dotfiles));
  StoreIn in(config);
  const QString link = config + "/Tavrin.conf", ziel = dotfiles + "/tavrin.conf";
  schreibe(ziel, "[Recent%20Files]\nRecentFile1=/p/alt.a51\n");
  ASSERT_EQ(::chmod(toFileName(ziel).c_str(), 0640), 0);
  ASSERT_EQ(::symlink("../dotfiles/tavrin.conf", toFileName(link).c_str()), 0);
  ScriptedDialogs script;

  EXPECT_EQ(SettingsStore::getSetting("Tavrin", "Recent Files", "RecentFile1"), "/p/alt.a51");
  SettingsStore::saveSetting("Tavrin", "Recent Files", "RecentFile2", "/p/neu.a51");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(inhalt(ziel), "[Recent%20Files]\nRecentFile1=/p/alt.a51\nRecentFile2=/p/neu.a51\n");
  struct stat st;
  ASSERT_EQ(::stat(toFileName(ziel).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(QDir(dotfiles).entryList(QDir::Files | QDir::Hidden), QStringList{"tavrin.conf"});

  // Dangling: reads empty without a word, and the first save makes the target.
  ASSERT_TRUE(QFile::remove(ziel));
  EXPECT_EQ(SettingsStore::getSetting("Tavrin", "Recent Files", "RecentFile1", "leer"), "leer");
  SettingsStore::saveSetting("Tavrin", "Recent Files", "RecentFile1", "/p/a.a51");
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(inhalt(ziel), "[Recent%20Files]\nRecentFile1=/p/a.a51\n");
  EXPECT_TRUE(DialogScript::log().empty());

  // A link to a folder is no file.
  ASSERT_TRUE(QDir().mkpath(dotfiles + "/ordner.conf"));
  ASSERT_EQ(::symlink(toFileName(dotfiles + "/ordner.conf").c_str(), toFileName(config + "/Ordner.conf").c_str()), 0);
  DialogScript::pushMessageBoxAnswer(MsgOk);
  SettingsStore::saveSetting("Ordner", "Recent Files", "RecentFile1", "/p/a.a51");
  EXPECT_EQ(SettingsStore::getSetting("Ordner", "Recent Files", "RecentFile1", "leer"), "leer");
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_TRUE(DialogScript::log()[0].prompt.endsWith("Keine gewöhnliche Datei (Verzeichnis, Gerät oder Pipe): " +
                                                     config + "/Ordner.conf"));
  EXPECT_TRUE(QFileInfo(config + "/Ordner.conf").isSymLink());
}

// Another program holds the store while it reads, changes and puts back its own key:
// a save made meanwhile waits for it and keeps its key, and the other's stays too.
TEST(SettingsStoreFile, TwoProgramsSavingAtOnceKeepBothKeys) {
  QTemporaryDir dir;
  StoreIn in(dir.path());
  const QString conf = dir.filePath("Tavrin.conf");
  schreibe(conf, "[Recent%20Files]\nRecentFile1=/p/a.a51\n");
  // A user action of its own: an earlier one's waits are over once the event loop ran.
  QCoreApplication::processEvents();
  // The other program holds its lock until the save waits for it (or has ended).
  std::atomic<bool> haelt{false}, wartet{false}, fertig{false};
  SettingsStore::setChangeStepHookForTests([&](SettingsStore::ChangeStep schritt) {
    if (schritt == SettingsStore::ChangeStep::LockTaken) wartet = true;
  });
  struct OhneHaken {
    ~OhneHaken() { SettingsStore::setChangeStepHookForTests(nullptr); }
  } ohneHaken;
  std::thread anderes([&] {
    const int fd = ::open(toFileName(dir.path()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::flock(fd, LOCK_EX);
    const QByteArray gelesen = inhalt(conf);
    haelt = true;
    while (!wartet && !fertig) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    schreibe(conf + ".neu", gelesen + "RecentFile2=/p/anderes.a51\n");
    ::rename(toFileName(conf + ".neu").c_str(), toFileName(conf).c_str());
    ::close(fd);
  });
  while (!haelt) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  SettingsStore::saveSetting("Tavrin", "Programme", "Rechner", "rechner");
  fertig = true;
  anderes.join();
  EXPECT_EQ(inhalt(conf), "[Recent%20Files]\nRecentFile1=/p/a.a51\nRecentFile2=/p/anderes.a51\n\n[Programme]\nRechner=rechner\n");
}

namespace {

using tavrin::testsupport::OhneRootRechte;

struct Zustand {
  QByteArray bytes;
  QString link;
  unsigned mode = 0;
  bool operator==(const Zustand&) const = default;
  friend void PrintTo(const Zustand& z, std::ostream* os) {
    *os << std::oct << z.mode << std::dec << " " << z.link.toStdString() << " " << z.bytes.size() << " bytes";
  }
};

Zustand zustand(const QString& path) {
  struct stat st {};
  ::lstat(toFileName(path).c_str(), &st);
  return {S_ISREG(st.st_mode) ? inhalt(path) : QByteArray(), QFileInfo(path).symLinkTarget(), unsigned(st.st_mode)};
}

}  // namespace

// A store file that is there but cannot be read is no empty store: the first read
// says so once, naming it and what is wrong, and no change of the session writes
// over it, not even once it could be read again.
TEST(SettingsStoreFile, AFileThatCannotBeReadIsSaidOnceAndNeverWrittenOver) {
  using Einrichten = bool (*)(const QString& conf);
  struct Fall {
    const char* name;
    Einrichten einrichten;
    QString meldung;  // after "Fehler Nummer "
  };
  const QString keineDatei = "75 wurde ausgelöst von Tavrin\r\nKeine gewöhnliche Datei (Verzeichnis, Gerät oder Pipe)";
  const Fall faelle[] = {
      {"nur schreibbar",
       [](const QString& conf) {
         schreibe(conf, achtZuletzt());
         return ::chmod(toFileName(conf).c_str(), 0200) == 0;
       },
       "70 wurde ausgelöst von Tavrin\r\nZugriff verweigert"},
      // The name is there: its link cannot be followed.
      {"Linkschleife", [](const QString& conf) { return ::symlink("Tavrin.conf", toFileName(conf).c_str()) == 0; },
       "75 wurde ausgelöst von Tavrin\r\nFehler beim Zugriff auf Pfad/Datei"},
      {"FIFO", [](const QString& conf) { return ::mkfifo(toFileName(conf).c_str(), 0600) == 0; }, keineDatei},
      {"Ordner", [](const QString& conf) { return QDir().mkdir(conf); }, keineDatei},
      // Reading this process's memory from address 0 fails with EIO.
      {"E/A-Fehler", [](const QString& conf) { return ::symlink("/proc/self/mem", toFileName(conf).c_str()) == 0; },
       "57 wurde ausgelöst von Tavrin\r\nFehler bei Geräte-E/A"},
      {"zu gross",
       [](const QString& conf) {
         schreibe(conf, "[S]\n");
         return ::truncate(toFileName(conf).c_str(), 5 << 20) == 0;
       },
       "7 wurde ausgelöst von Tavrin\r\nDatei zu groß"},
  };
  for (const auto& [fall, einrichten, meldung] : faelle) {
    QTemporaryDir dir;
    StoreIn in(dir.path());
    const QString conf = dir.filePath("Tavrin.conf");
    ASSERT_TRUE(einrichten(conf)) << fall;
    const Zustand vorher = zustand(conf);
    ScriptedDialogs script;
    {
      OhneRootRechte rechte;
      std::string probe;
      if (tavrin::runtime::readFileChecked(toFileName(conf), probe, 4u << 20) == tavrin::runtime::ReadStatus::Ok) {
        ADD_FAILURE() << fall << ": readable in spite of everything";
        continue;
      }
      DialogScript::pushMessageBoxAnswer(MsgOk);
      EXPECT_TRUE(SettingsStore::getAllSettings("Tavrin", "Recent Files").empty()) << fall;
      EXPECT_EQ(SettingsStore::getSetting("Tavrin", "Recent Files", "RecentFile1", "leer"), "leer") << fall;
      SettingsStore::saveSetting("Tavrin", "Recent Files", "RecentFile1", "/p/neu.a51");
      SettingsStore::deleteSetting("Tavrin", "Recent Files", "RecentFile8");
      SettingsStore::change("Tavrin", [](SettingsEdit& e) { e.save("Programme", "Rechner", "x"); });
    }
    const bool link = S_ISLNK(vorher.mode);
    if (!link) ::chmod(toFileName(conf).c_str(), 0600);
    SettingsStore::saveSetting("Tavrin", "Recent Files", "RecentFile1", "/p/neu.a51");
    if (!link) ::chmod(toFileName(conf).c_str(), vorher.mode & 07777);
    EXPECT_EQ(zustand(conf), vorher) << fall;
    EXPECT_EQ(DialogScript::log().size(), 1u) << fall;
    if (!DialogScript::log().empty()) {
      EXPECT_EQ(DialogScript::log()[0].prompt, "Fehler Nummer " + meldung + ": " + conf) << fall;
    }
  }
}

// A store folder that cannot be made, or one that is there but may not be written (a
// umask of 0277 makes both so), is told as what it is: no permission, not a path not
// found; the file named, once.
TEST(SettingsStoreFile, AFolderThatMayNotBeWrittenIsToldSo) {
  for (const bool ordnerDa : {false, true}) {
    QTemporaryDir dir;
    const QString oben = dir.filePath(ordnerDa ? "Tavrin" : "config"), ort = ordnerDa ? oben : oben + "/Tavrin";
    ASSERT_TRUE(QDir().mkdir(oben));
    ASSERT_EQ(::chmod(toFileName(oben).c_str(), 0500), 0);
    StoreIn in(ort);
    ScriptedDialogs script;
    {
      OhneRootRechte rechte;
      DialogScript::pushMessageBoxAnswer(MsgOk);
      SettingsStore::saveSetting("Tavrin", "Recent Files", "RecentFile1", "/p/neu.a51");
      SettingsStore::saveSetting("Tavrin", "Recent Files", "RecentFile2", "/p/neu2.a51");
    }
    ::chmod(toFileName(oben).c_str(), 0700);
    ASSERT_EQ(DialogScript::log().size(), 1u) << ordnerDa;
    EXPECT_EQ(DialogScript::log()[0].prompt,
              "Fehler Nummer 70 wurde ausgelöst von Tavrin\r\nZugriff verweigert: " + ort + "/Tavrin.conf")
        << ordnerDa;
  }
}

// Another program holds the store's folder and never lets go: the changes of one
// action wait for it once, at most the bound, and then go ahead, none lost; the next
// action (after the event loop ran) may wait again.
TEST(SettingsStoreFile, OneActionWaitsForAForeignLockOnce) {
  QTemporaryDir dir;
  StoreIn in(dir.path());
  const QString conf = dir.filePath("Tavrin.conf");
  schreibe(conf, achtZuletzt());
  QCoreApplication::processEvents();
  const int fremd = ::open(toFileName(dir.path()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(fremd, LOCK_EX), 0);
  ScriptedDialogs script;
  const int vorher = SettingsStore::lockWaitsForTests();
  SettingsStore::saveSetting("Tavrin", "Programme", "Rechner", "eins");
  SettingsStore::saveSetting("Tavrin", "Programme", "Zwei", "zwei");
  SettingsStore::deleteSetting("Tavrin", "Recent Files", "RecentFile8");
  EXPECT_EQ(SettingsStore::lockWaitsForTests() - vorher, 1);
  QCoreApplication::processEvents();
  SettingsStore::saveSetting("Tavrin", "Programme", "Drei", "drei");
  EXPECT_EQ(SettingsStore::lockWaitsForTests() - vorher, 2);
  ::close(fremd);
  QByteArray erwartet = achtZuletzt();
  erwartet.replace("RecentFile8=/home/u/projekt/datei8.a51\n", "");
  EXPECT_EQ(inhalt(conf), erwartet + "\n[Programme]\nRechner=eins\nZwei=zwei\nDrei=drei\n");
  EXPECT_TRUE(DialogScript::log().empty());
}
