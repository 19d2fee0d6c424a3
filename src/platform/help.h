// Help: our own help file format, the help service every help call goes through
// (it records each call, so tests can check them), and the help viewer window.
//
// Help file format (Windows-1252 text; lines end with CR LF, LF or CR). The head, before
// the first topic:
//   # ...                    a comment line (ignored)
//   @title <text>            the help file's title
//   @contents <number>       the context number of the contents topic (default: the
//                            first topic of the file); may also stand inside a topic
// Then the topics:
//   @topic <number> <title>  starts a topic: its context number and its title
//   @keywords <a>; <b>; ...  the current topic's keywords (for keyword lookup and the
//                            index); may be given more than once
//   any other line           body text of the current topic, shown as it stands, also
//                            when it starts with '#' or '@' ("#data", "@Ri"); an empty
//                            line separates paragraphs; {<number>|<text>} is a link to
//                            another topic; a line that starts with a blank or holds
//                            two blanks in a row is laid out in a fixed-pitch font, its
//                            blanks kept (code examples and tables)
// Example:
//   @title Tavrin-Hilfe
//   @topic 100 Inhalt
//   Willkommen. Siehe {110|Befehlsübersicht}.
//   @topic 110 Befehlsübersicht
//   @keywords MOV; Befehle
//   Der Befehl MOV kopiert ein Byte.
#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace tavrin::platform {

struct HelpTopic {
  int context = 0;
  QString title;
  QStringList keywords;
  QString body;  // paragraphs separated by an empty line; links as {n|text}
};

class HelpFile {
 public:
  // False (with a reason) when the file cannot be read; format faults never fail:
  // text and unknown directives before the first topic are skipped.
  bool load(const QString& path, QString* error = nullptr);
  bool parse(const QString& text);
  QString title() const { return title_; }
  int contentsContext() const { return contents_; }
  const HelpTopic* topic(int context) const;
  // Topics whose keyword or title equals the keyword (case-insensitive), then those
  // whose keyword or title starts with it, then those that hold it anywhere.
  std::vector<const HelpTopic*> findKeyword(const QString& keyword) const;
  const std::map<int, HelpTopic>& topics() const { return topics_; }
  // The body as HTML for the viewer (escaped, links as anchors "help:<n>").
  static QString bodyHtml(const HelpTopic& t);

  struct IndexEntry {
    QString text;
    int context = 0;
  };
  // The index: every title and keyword, sorted, those holding filter anywhere (all
  // for an empty filter). A text is listed once; a text of several topics once per
  // topic, with the topic's title added.
  std::vector<IndexEntry> index(const QString& filter = QString()) const;

 private:
  QString title_;
  int contents_ = 0;
  std::map<int, HelpTopic> topics_;
};

// The help commands as the callers pass them.
enum HelpCommand : int {
  HelpContext = 1, HelpQuit = 2, HelpContents = 3, HelpFinder = 11, HelpKey = 257,
};

struct HelpCall {
  int command = 0;
  QString file;
  int context = 0;
  QString keyword;
  bool operator==(const HelpCall&) const = default;
};

class HelpViewer;

class HelpService {
 public:
  static void showContext(const QString& file, int context);
  static void showContents(const QString& file);
  static void showKeyword(const QString& file, const QString& keyword);
  static void showFinder(const QString& file);
  // Closes the viewer.
  static void quit(const QString& file = QString());
  // Dispatch by command number.
  static void call(const QString& file, int command, int context = 0, const QString& keyword = QString());

  // Every call, oldest first.
  static const std::vector<HelpCall>& calls();
  static void clearCalls();
  // Off: calls are only recorded (tests); on by default.
  static void setViewerEnabled(bool on);
  // The open viewer, or nullptr.
  static HelpViewer* viewer();
};

}  // namespace tavrin::platform
