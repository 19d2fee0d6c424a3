// Message boxes, input boxes and the open/save/print/font/colour dialogs. Every
// dialog goes through here, so a test installs a DialogScript and queues the answers:
// then nothing blocks, each call takes the next answer, and a call without a fitting
// answer throws TestScriptError instead of waiting for a user.
#pragma once
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/colors.h"

class QFont;
class QLineEdit;
class QPrinter;

namespace tavrin::platform {

class Window;

// ---- Message box -------------------------------------------------------------

// Buttons, icon and default button, added together like the style argument.
enum MsgStyle : int {
  MsgOkOnly = 0, MsgOkCancel = 1, MsgAbortRetryIgnore = 2, MsgYesNoCancel = 3, MsgYesNo = 4,
  MsgRetryCancel = 5,
  MsgCritical = 16, MsgQuestion = 32, MsgExclamation = 48, MsgInformation = 64,
  MsgDefaultButton1 = 0, MsgDefaultButton2 = 256, MsgDefaultButton3 = 512,
};

// The button the user pressed.
enum MsgResult : int {
  MsgOk = 1, MsgCancel = 2, MsgAbort = 3, MsgRetry = 4, MsgIgnore = 5, MsgYes = 6, MsgNo = 7,
};

// Modal message box; an empty title shows the application title. Line ends in the
// prompt may be CR LF. Closing the box without a button counts as Cancel (or as the
// only button of an OK box); a Yes/No box cannot be closed that way.
int msgBox(const QString& prompt, int style = MsgOkOnly, const QString& title = QString());

// After a message about an entry: the next key typed into this line replaces its whole
// text (the text is selected right before that key is handled), however soon the key
// comes, also before the line's window is active again. Until that key or a click,
// in the line's window; the focus may come and go meanwhile.
void nextKeyReplaces(QLineEdit* line);
// Whether the line still waits for that key.
bool waitsForNextKey(QLineEdit* line);
// A message about an entry: the entry waits for the next key as above, the message
// belongs to the entry's window, and keys the window system still sends the message as
// it closes go on to that window. Without a line, a plain msgBox.
int msgBoxAbout(QLineEdit* line, const QString& prompt, int style = MsgOkOnly, const QString& title = QString());

// The width a caption takes in a title bar: the title in bold beside the window's icon
// and three buttons, in the program's font, the desktop's title font, and, where the
// title bar's height is known (0: not), the font a window manager draws in such a bar,
// centred too. No more than maxWidth where that is given (0: no bound).
int captionWidth(const QString& title, const QFont& font, int titleBarHeight, int maxWidth = 0);

// ---- Input box ---------------------------------------------------------------

// Modal one-line input; returns the text, "" on cancel. When cancelled is given it
// tells the two apart.
QString inputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString(), bool* cancelled = nullptr);

// ---- File dialogs ------------------------------------------------------------

enum FileDialogFlags : int {
  FileOverwritePrompt = 2,
  FileHideReadOnly = 4,
  FilePathMustExist = 2048,
  FileFileMustExist = 4096,
};

struct FileDialogRequest {
  QString dialogTitle;
  QString fileName;    // preset name (may hold a path)
  QString filter;      // "Beschreibung|*.a51|Alle Dateien|*.*"
  int filterIndex = 1; // 1-based; out of range means the first
  QString initDir;
  int flags = 0;       // FileDialogFlags
};

struct FileDialogResult {
  bool ok = false;       // false: cancelled
  QString fileName;      // full path
  QString fileTitle;     // name without the directory
  int filterIndex = 1;
  explicit operator bool() const { return ok; }
};

FileDialogResult showOpenDialog(const FileDialogRequest& request);
FileDialogResult showSaveDialog(const FileDialogRequest& request);

// "desc|pat;pat|desc|pat" as Qt name filters: "desc (pat pat)".
QStringList qtNameFilters(const QString& filter);

// ---- Print, font and colour dialogs -------------------------------------------

struct PrintRequest {
  bool allowSelection = true;      // the "selection" range can be chosen
  bool selectionPreselected = false;
};

struct PrintResult {
  bool ok = false;
  bool selectionOnly = false;          // print the selection, not everything
  std::shared_ptr<QPrinter> printer;   // ready to paint on
  explicit operator bool() const { return ok; }
};

PrintResult showPrintDialog(const PrintRequest& request);

// The print dialog's check of the file it is to print to: a folder, FIFO or device
// there is refused with a message naming it, and something already there is replaced
// only when the user says so. Nothing at the name is opened.
bool acceptPrintFile(const QString& path);

// Prints with paint(printer). A printer that writes a file paints into a private one,
// which then replaces whatever is at the file's name (a link is replaced, not written
// through; an old file keeps its permission bits). A folder, FIFO or device there is
// refused before anything is painted. Returns the message for a file that could not
// be written, empty when all went well.
[[nodiscard]] QString printTo(QPrinter& printer, const std::function<void(QPrinter&)>& paint);

struct FontSpec {
  QString name = "Courier New";
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontSpec&) const = default;
};

struct FontResult {
  bool ok = false;
  FontSpec font;  // the preset font when cancelled
  explicit operator bool() const { return ok; }
};

FontResult showFontDialog(const FontSpec& initial);

struct ColorResult {
  bool ok = false;
  OleColor color = 0;  // the preset colour when cancelled
  explicit operator bool() const { return ok; }
};

ColorResult showColorDialog(OleColor initial);

// ---- The test script -----------------------------------------------------------

enum class DialogKind { MessageBox, InputBox, OpenFile, SaveFile, Print, Font, Color, PopupMenu,
                        ModalWindow };

// One dialog the program showed while a script was installed.
struct DialogCall {
  DialogKind kind;
  QString title;
  QString prompt;   // message, input prompt, file preset, popup menu or window name
  int style = 0;    // message box style
};

// Queued answers for the dialogs. Install it (or use ScriptedDialogs) before the code
// under test shows any dialog.
class DialogScript {
 public:
  static void install();
  // Back to real dialogs; drops unused answers and the log.
  static void uninstall();
  static bool installed();

  static void pushMessageBoxAnswer(int msgResult);
  static void pushInputBoxAnswer(const QString& text);
  static void pushInputBoxCancel();
  // Answers the next open or save dialog. filterIndex 0 keeps the request's index.
  static void pushFileName(const QString& path, int filterIndex = 0);
  static void pushFileCancel();
  // Answers the next print dialog; the printer writes a PDF to pdfPath.
  static void pushPrint(bool selectionOnly, const QString& pdfPath);
  static void pushPrintCancel();
  static void pushFont(const FontSpec& font);
  static void pushFontCancel();
  static void pushColor(OleColor color);
  static void pushColorCancel();
  // Answers the next pop-up menu with the entry of this name; "" dismisses it.
  static void pushPopupChoice(const QString& itemName);
  // Runs while the next modal window is shown; it must hide or unload the window.
  static void pushModalAction(std::function<void(Window&)> action);

  // Answers not yet used.
  static size_t pending();
  // Every dialog shown while installed, oldest first.
  static const std::vector<DialogCall>& log();
  static void clearLog();
  // The folder the last open or save dialog shown while installed started in.
  static QString lastFileDialogFolder();

  // Internal: the next answer for a dialog of this kind (records the call).
  struct Answer {
    DialogKind kind;
    bool cancel = false;
    int number = 0;
    QString text;
    FontSpec font;
    std::function<void(Window&)> action;
  };
  static Answer take(const DialogCall& call);
};

// Installs a DialogScript for one scope.
class ScriptedDialogs {
 public:
  ScriptedDialogs() { DialogScript::install(); }
  ~ScriptedDialogs() { DialogScript::uninstall(); }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
};

}  // namespace tavrin::platform
