// The delivered help files and pictures: every topic the program opens exists, and
// every picture the menus name is there and loads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextBrowser>
#include <set>

#include "../platform/testapp.h"
#include "platform/help.h"
#include "platform/helpviewer.h"
#include "runtime/codec.h"
#include "shell/hilfe.h"

using namespace tavrin;

namespace {

const QString ProgramDir = TAVRIN_PROGRAM_DIR;

platform::HelpFile load(const QString& name) {
  platform::HelpFile f;
  QString error;
  EXPECT_TRUE(f.load(ProgramDir + name, &error)) << error.toStdString();
  return f;
}

// Links {n|text} that lead nowhere.
std::vector<int> brokenLinks(const platform::HelpFile& f) {
  static const QRegularExpression link(R"(\{(\d+)\|)");
  std::vector<int> broken;
  for (const auto& [n, t] : f.topics())
    for (auto it = link.globalMatch(t.body); it.hasNext();) {
      const int target = it.next().captured(1).toInt();
      if (!f.topic(target)) broken.push_back(target);
    }
  return broken;
}

// The body lines of each topic as the file holds them, read without the help reader:
// every line after "@topic n" but its "@keywords", blank lines left out, each link
// {n|text} as the text it shows.
std::map<int, QStringList> sourceBodies(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const QString text = QString::fromUtf8(runtime::cp1252ToUtf8(f.readAll().toStdString()));
  static const QRegularExpression topic(R"(^@topic (\d+))");
  static const QRegularExpression link(R"(\{\d+\|([^}]*)\})");
  std::map<int, QStringList> bodies;
  QStringList* cur = nullptr;
  for (QString line : text.split("\r\n")) {
    if (const auto m = topic.match(line); m.hasMatch()) {
      cur = &bodies[m.captured(1).toInt()];
      continue;
    }
    line.replace(link, "\\1");
    if (cur && !line.startsWith("@keywords ") && !line.trimmed().isEmpty()) *cur << line.trimmed();
  }
  return bodies;
}

}  // namespace

TEST(HelpFiles, TheViewerShowsEveryLineOfEveryTopicOfEveryHelpFile) {
  const QStringList files = QDir(ProgramDir).entryList({"*.hlp"}, QDir::Files);
  EXPECT_GE(files.size(), 12);
  for (const QString& name : files) {
    const auto bodies = sourceBodies(ProgramDir + name);
    EXPECT_FALSE(bodies.empty()) << name.toStdString();
    for (const auto& [n, lines] : bodies) {
      SCOPED_TRACE(name.toStdString() + " topic " + std::to_string(n));
      platform::HelpService::showContext(ProgramDir + name, n);
      platform::HelpViewer* v = platform::HelpService::viewer();
      ASSERT_NE(v, nullptr);
      ASSERT_EQ(v->currentContext(), n);
      QStringList shown = v->findChild<QTextBrowser*>("text")->toPlainText().split('\n');
      for (QString& s : shown) s = s.trimmed();
      // Each line, in the order the file holds them.
      qsizetype at = 0;
      for (const QString& line : lines) {
        const qsizetype found = shown.indexOf(line, at);
        EXPECT_GE(found, 0) << "not shown: " << line.toStdString();
        if (found >= 0) at = found + 1;
      }
    }
  }
  platform::HelpService::viewer()->close();
}

TEST(HelpFiles, Z51HasATopicForEveryContextTheProgramOpens) {
  const platform::HelpFile z51 = load("Z51.hlp");
  std::set<int> contexts = {
      100,                    // compile dialog, compile menu, listing window
      109,                    // editor
      110,                    // file extensions dialog
      120, 121, 122,          // settings pages; removing bookmarks
      1130, 1190, 1210, 1230, // instruction reference: forms with topics of their own
      1320, 1330, 1340, 1350, 1420, 1440, 1450, 1460, 1470, 1540,
      1780, 1800, 1810, 1830, 1850,  // help menus, disassembler options
  };
  for (const QString& w : shell::schluesselwoerter()) contexts.insert(shell::schluesselwortKontext(w));
  contexts.insert(shell::schluesselwortKontext("#irgendwas"));
  for (int n : contexts) EXPECT_NE(z51.topic(n), nullptr) << "no topic " << n;
  ASSERT_NE(z51.topic(z51.contentsContext()), nullptr);
  EXPECT_FALSE(z51.findKeyword("Exit").empty());
  EXPECT_EQ(brokenLinks(z51), std::vector<int>{});
}

TEST(HelpFiles, EveryRegisterHelpFileHasContentsBitsVectorsAndResetState) {
  const char* typen[] = {"80C552", "C515",     "C517",     "DS5000",   "80C320",  "89C420",
                         "89S53",  "89LP51ED2", "89LP4052", "89LPC912", "8032"};
  for (const char* typ : typen) {
    const QString name = shell::sfrHilfedateiName(typ);
    SCOPED_TRACE(name.toStdString());
    const platform::HelpFile f = load(name);
    EXPECT_FALSE(f.title().isEmpty());
    EXPECT_NE(f.topic(f.contentsContext()), nullptr);
    for (int n : {110, 120, 140}) EXPECT_NE(f.topic(n), nullptr) << "no topic " << n;
    EXPECT_EQ(brokenLinks(f), std::vector<int>{});
  }
}

TEST(PinPictures, EveryMenuPictureIsThereAndLoads) {
  ASSERT_EQ(shell::pinBilder().size(), 10u);
  for (const shell::PinBild& b : shell::pinBilder()) {
    const QImage img(ProgramDir + b.datei);
    EXPECT_FALSE(img.isNull()) << b.datei;
    EXPECT_GT(img.width(), 100) << b.datei;
  }
}

TEST(HelpFiles, TheAnsiTableLinesUpInColumns) {
  const platform::HelpFile z51 = load("Z51.hlp");
  const platform::HelpTopic* t = z51.topic(1850);
  ASSERT_NE(t, nullptr);
  static const QRegularExpression code(R"([0-9A-F]{2}h +\d+ )");
  int blocks = 0;
  for (const QString& block : t->body.split("\n\n")) {
    if (!block.contains(code)) continue;
    ++blocks;
    // Each code stands at the same column in every line of its block.
    std::vector<qsizetype> first;
    for (const QString& line : block.split('\n')) {
      std::vector<qsizetype> at;
      for (auto it = code.globalMatch(line); it.hasNext();) at.push_back(it.next().capturedStart());
      if (first.empty()) first = at;
      EXPECT_EQ(at, first) << line.toStdString();
    }
    EXPECT_EQ(first.size(), 4u);
  }
  EXPECT_EQ(blocks, 7) << "the codes 20h to FFh in blocks of 32";
  EXPECT_TRUE(platform::HelpFile::bodyHtml(*t).contains("<pre")) << "shown in a fixed-pitch font";
}
