// Rich-text edit control: text and selection counted with CR LF line breaks,
// selection formats, paragraph format in twips, find, RTF, files, printing,
// and Change/SelChange events that follow text edits only.
#pragma once
#include <QString>
#include <QTextCursor>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include <string_view>
#include <utility>

#include "platform/twipswidget.h"

class QKeyEvent;
class QPrinter;
class QTextDocument;
class QTextEdit;
class QTextBlock;

namespace tavrin::platform {

// Key code of a key event as the program's handlers know it (F1 = 112,
// Insert = 45, letters their upper-case codes, 0 for keys without one).
int keyCodeOf(const QKeyEvent* e);
// Shift 1, Ctrl 2, Alt 4, summed.
int shiftOf(Qt::KeyboardModifiers m);
// Left 1, right 2, middle 4, summed.
int mouseButtonsOf(Qt::MouseButtons b);

class RichTextEditor;

// Positions and lengths count a line break as the two characters CR LF and a
// picture as one character. `Text` shows a picture as kPictureChar (Windows-1252
// texts) or U+FFFC (QString texts); setting a text drops these characters.
class RichTextBox : public TwipsWidget {
  Q_OBJECT

 public:
  // File types of LoadFile and SaveFile.
  enum FileType { rtfRTF = 0, rtfText = 1 };
  // Options of Find, summed.
  enum FindOption { rtfWholeWord = 2, rtfMatchCase = 4, rtfNoHighlight = 8 };

  static constexpr char kPictureChar = '\x01';

  explicit RichTextBox(QWidget* parent = nullptr);
  ~RichTextBox() override;

  // ---- text and selection (Windows-1252 texts)
  std::string Text() const;
  void setText(std::string_view text);
  std::string SelText() const;
  void setSelText(std::string_view text);
  // The same as QStrings.
  QString TextQ() const;
  void setTextQ(const QString& text);
  QString SelTextQ() const;
  void setSelTextQ(const QString& text);
  // Length of Text.
  int TextLength() const;
  // While Change is raised: the start and end of what the edits it reports put into
  // the text (start -1 for edits that only removed text or left it as it was).
  std::pair<int, int> ChangedSpan() const;
  // The text as a plain text file holds it: Windows-1252, pictures left out,
  // every other character (a byte 01 too) kept.
  std::string PlainText() const;

  int SelStart() const;
  void setSelStart(int pos);  // empties the selection
  int SelLength() const;
  void setSelLength(int length);
  // Both at once, with one SelChange; the caret at the selection's end, or at its
  // start for a selection that is to go on growing leftwards.
  void select(int start, int length, bool caretAtStart = false);
  // Whether the caret stands at the selection's start (a selection made leftwards).
  bool caretAtSelStart() const;

  // ---- selection format (colours as 0x00BBGGRR)
  uint32_t SelColor() const;
  void setSelColor(uint32_t color);
  // Gives each range (start, length; in ascending order, not overlapping) the
  // colour, as selecting it and setting SelColor would, but leaves the
  // selection alone and raises no event.
  void setColor(const std::vector<std::pair<int, int>>& ranges, uint32_t color);
  std::string SelFontName() const;
  void setSelFontName(std::string_view name);
  double SelFontSize() const;
  void setSelFontSize(double points);
  bool SelBold() const;
  void setSelBold(bool on);
  bool SelItalic() const;
  void setSelItalic(bool on);

  // ---- paragraph format of the selected paragraphs, in twips
  int SelTabCount() const;
  void setSelTabCount(int count);
  int SelTabs(int index) const;
  void setSelTabs(int index, int twips);
  // Left indent of the first line.
  int SelIndent() const;
  void setSelIndent(int twips);
  // Offset of the following lines from the first line.
  int SelHangingIndent() const;
  void setSelHangingIndent(int twips);
  int SelRightIndent() const;
  void setSelRightIndent(int twips);

  // ---- control properties
  // Wrap width in twips; 0 wraps at the control's edge.
  int RightMargin() const { return rightMargin_; }
  void setRightMargin(int twips);
  // Off: no line breaks at all, whatever the right margin (a line of a megabyte takes
  // Qt minutes to break into display lines).
  bool LineWrap() const { return lineWrap_; }
  void setLineWrap(bool on);
  uint32_t BackColor() const { return backColor_; }
  void setBackColor(uint32_t color);
  // The control's font: used by text set with Text, LoadFile and typing into an empty text.
  std::string FontName() const;
  void setFontName(std::string_view name);
  double FontSize() const;
  void setFontSize(double points);
  bool FontBold() const;
  void setFontBold(bool on);
  bool FontItalic() const;
  void setFontItalic(bool on);
  bool HideSelection() const { return hideSelection_; }
  void setHideSelection(bool on);
  bool Locked() const { return locked_; }
  void setLocked(bool on);
  // Most characters the user may enter; 0 means no limit. Code is not limited.
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }
  int HelpContextID() const { return helpContextId_; }
  void setHelpContextID(int id) { helpContextId_ = id; }
  // Mouse pointer over the text area.
  void setMousePointer(const QCursor& cursor);
  void resetMousePointer();

  // ---- operations
  // Looks for term in [start, end) (end -1: to the end of the text). Returns the
  // position and selects the match, or returns -1 and leaves the selection.
  int Find(std::string_view term, int start = 0, int end = -1, int options = 0);
  int FindQ(const QString& term, int start = 0, int end = -1, int options = 0);
  // Display line (wrapped lines counted) of a position, from 0. While code
  // keeps changing the text without returning to the event loop, paragraphs
  // changed meanwhile count the display lines they had when last laid out.
  int GetLineFromChar(int pos);
  // Moves the caret up to, not including, the next character of set (with
  // negate: the next character not in set), forwards or backwards; to the end
  // or start of the text when there is none.
  void UpTo(std::string_view set, bool forward = true, bool negate = false);
  // Extends the selection over the characters of set (with negate: over the
  // characters not in set), forwards from its end or backwards from its start.
  void Span(std::string_view set, bool forward = true, bool negate = false);

  std::string TextRTF() const;
  void setTextRTF(std::string_view rtf);
  std::string SelRTF() const;
  void setSelRTF(std::string_view rtf);

  // Path as the file system names it. Failures raise runtime::Error
  // (53 file not found, 76 path not found, 75 access error, 61 disk full ...).
  // Saving replaces the file whole or not at all.
  void LoadFile(const std::string& path, int type = rtfRTF);
  void SaveFile(const std::string& path, int type = rtfRTF);
  // LoadFile of bytes already read.
  void LoadBytes(std::string_view bytes, int type = rtfRTF);

  // Prints the selection, or the whole text when nothing is selected. Returns the
  // message for a print file that could not be written (see printTo), else empty.
  [[nodiscard]] QString SelPrint(QPrinter& printer);

  // ---- undo of text edits (Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in the control)
  // The user's edits and SelText/SelRTF from code, one step at a time, back to the
  // last text set as a whole (Text, TextRTF, LoadFile); format changes are not
  // steps. Typing runs, runs of BackSpace or Delete, and the edits of one user
  // event or of one beginUpdate/endUpdate are one step each; a paste or a drop is
  // never typing, and an edit that leaves the text as it was is no step; a key typed
  // over a selection begins a run of typing. The selection goes back to where it was
  // before the step (for an update, or code run by a key or click: before the update,
  // the key or the click) on undo, or where the step left it on redo; Change follows.
  // Text put back keeps the format it had, never that of a picture beside it.
  void undo();
  void redo();
  // Bytes the history may hold (undo and redo together); past it the oldest steps
  // go. The newest step always stays, however large.
  static constexpr std::size_t kUndoLimit = std::size_t(100) * 1024 * 1024;
  void setUndoLimit(std::size_t bytes);
  std::size_t undoLimit() const { return undoLimit_; }
  std::size_t undoBytes() const { return historyBytes_; }

  // Coalesces programmatic format and selection changes: the text area is laid
  // out and repainted once at the end (after changes over most of a long text,
  // the part in view at once and the rest in the background). Nested calls are
  // counted; work done by code is coalesced the same way until control returns
  // to the event loop.
  void beginUpdate();
  void endUpdate();

  // Lays the text out paragraph by paragraph, for long documents of flat paragraphs:
  // an edit costs the same wherever it is. Tables, lists and frames are not laid
  // out. Called once, before the text is set.
  void useParagraphLayout();

  // Display lines of a paragraph (at least 1). The paragraph layout lays the paragraph
  // out first unless code is still changing the text.
  int displayLines(const QTextBlock& block) const;

  // The underlying editor, with every pending change applied.
  QTextEdit* editor();
  QTextDocument* document() const { return doc_; }

  // Called inside the catch block when a handler run by a user's key, mouse
  // or paste event fails; the failure goes no further.
  static void setErrorReporter(std::function<void()> reporter);

 signals:
  // The text changed: typing, paste, drop, undo, or Text/SelText/TextRTF/
  // SelRTF/LoadFile from code. Never for a format change.
  void Change();
  // The selection or caret moved (by the user or by code).
  void SelChange();
  void Click();
  void DblClick();
  // Key codes as the program knows them (F1 = 112, Insert = 45, letters their
  // upper-case codes); shift: Shift 1, Ctrl 2, Alt 4. Setting keyCode or
  // keyAscii to 0 consumes the key; a changed keyAscii types that character.
  void KeyDown(int& keyCode, int shift);
  void KeyPress(int& keyAscii);
  void KeyUp(int& keyCode, int shift);
  // button: left 1, right 2, middle 4; x and y in twips.
  void MouseDown(int button, int shift, double x, double y);
  void MouseMove(int button, int shift, double x, double y);
  void MouseUp(int button, int shift, double x, double y);
  // An undo or redo turned the text [start, start + removed) into [start, start +
  // added) (CR LF positions); raised after its Change.
  void UndoRedo(int start, int removed, int added);

 private:
  friend class RichTextEditor;
  class ApiScope;

  // A piece of text as the document holds it: paragraph breaks as U+2029, pictures
  // as U+FFFC with their formats, the text's formats as runs.
  struct Snippet {
    QString text;
    std::vector<std::pair<int, QTextCharFormat>> pictures;  // offset in text, format
    std::vector<std::pair<int, QTextCharFormat>> formats;   // offset where a run starts, format
    int vbLength() const;
    std::size_t bytes() const;
  };
  // One replacement: `removed` at pos became `inserted` (document positions).
  struct Edit {
    int pos = 0;
    Snippet removed, inserted;
  };
  struct Step {
    enum Kind { Typing, DeleteBack, DeleteForward, Other };
    std::vector<Edit> edits;
    Kind kind = Other;
    bool byCode = false;  // code made some of its edits
    uint64_t group = 0;  // the user event or update that made it
    std::size_t bytes = 0;
    int anchorBefore = 0, posBefore = 0, anchorAfter = 0, posAfter = 0;
  };

  // position mapping between CR LF positions and document positions
  int docFromVb(int vb) const;
  int vbFromDoc(int doc) const;
  int vbLength() const;
  QString vbText(int docFrom, int docTo) const;

  // selection helpers (document positions)
  int selDocStart() const;
  int selDocEnd() const;
  void setDocSelection(int anchor, int position);
  QTextCharFormat selCharFormat() const;
  void mergeSelCharFormat(const QTextCharFormat& f);
  void mergeSelBlockFormat(const std::function<void(QTextBlockFormat&)>& change);
  QTextBlockFormat selBlockFormat() const;

  void replaceAll(const QString& text);
  void replaceSelection(const QString& text);
  void applyRightMargin();
  // Gives the editor's caret, beside a picture, the format of the text next to it
  // in its paragraph for what the user types there; a selection the typing replaces
  // is removed first when it would hand the typing a picture's format.
  void typeAsTextBesidePictures(bool replacesSelection = false);
  // The format of the text nearest a document position in its paragraph, after it or
  // else before it; the control's font in a paragraph of pictures only.
  QTextCharFormat textFormatNear(int docPos) const;
  void connectLayout();

  // edit batching
  void apiEditStart();
  void openBatch();
  void scheduleFlush();
  void flush();
  void noteBatchSpan(int docFrom, int docTo);
  void syncWidgetCursor();
  void noteSelection();
  void emitPending();

  // events from the editor
  void onContentsChange(int from, int removed, int added);
  // undo history
  Snippet snippet(int docFrom, int docTo) const;
  void insertSnippet(QTextCursor& c, const Snippet& s, const QTextCharFormat& f);
  void snapshotForUser(int alsoDocPos = -1);
  void recordUserEdit(int from, int removed, int added);
  Step::Kind userKind(const Edit& e, int anchorBefore, int posBefore) const;
  void record(Edit e, Step::Kind kind, int anchorBefore, int posBefore, int anchorAfter, int posAfter);
  uint64_t editGroup();
  void clearHistory();
  void dropRedo();
  void trimHistory();
  void replay(bool forward);
  void keepLongLinesShaped(int from, int added);
  void onWidgetCursorMoved();
  void userActionStart();
  void userActionEnd();
  void notePress();
  void takePressAsEventStart();

  RichTextEditor* ed_;
  QTextDocument* doc_;
  QTextCursor sel_;         // the selection; the editor's cursor follows it
  QTextCursor batch_;       // holds the open edit block
  bool batchOpen_ = false;
  bool flushScheduled_ = false;
  bool flushing_ = false;
  bool widgetCursorStale_ = false;
  // Span of the open batch's changes (document positions); a wide one is laid
  // out lazily, as for a new text, instead of all at once when the batch ends.
  int batchFrom_ = 0, batchTo_ = -1;
  bool layoutDeferred_ = false;
  int updateDepth_ = 0;
  int apiDepth_ = 0;        // inside a programmatic change: contentsChange is not a user edit
  int userDepth_ = 0;       // inside a user key, paste or drop
  bool userInserts_ = false;     // the user's event pastes or drops: no typing
  bool pendingChange_ = false;
  bool userChange_ = false;      // the user edited the text during the current event
  bool selectionHidden_ = true;  // the editor shows the caret only (HideSelection, no focus)
  bool pendingSelChange_ = false;
  int inSelChange_ = 0;          // SelChange is being raised
  int syncing_ = 0;
  int lastSelStart_ = 0, lastSelLength_ = 0;

  // undo history (Qt's own stays off: code's colouring would end it)
  std::deque<Step> undo_;
  std::vector<Step> redo_;
  std::size_t historyBytes_ = 0;  // held by undo_ and redo_
  std::size_t undoLimit_ = kUndoLimit;
  uint64_t serial_ = 0;           // counts user events and outermost updates
  uint64_t userGroup_ = 0, updateGroup_ = 0;
  // The selection as the user's event found it; for a click, before the button went down.
  int eventAnchor_ = 0, eventPos_ = 0;
  int pressAnchor_ = 0, pressPos_ = 0;
  int updateAnchor_ = 0, updatePos_ = 0;  // the selection as the outermost update found it
  // The text around the selection as the user's event found it: what a user edit
  // removed is read from here.
  bool snapValid_ = false;
  int snapFrom_ = 0, snapTo_ = 0;  // document positions
  int snapChars_ = 0;              // the document's length then
  int snapAnchor_ = 0, snapPos_ = 0;
  Snippet snap_;
  int undoStart_ = -1, undoRemoved_ = 0, undoAdded_ = 0;  // pending UndoRedo
  int changedFrom_ = -1, changedTo_ = -1;  // document span the pending Change put in

  // display-line cache: cumulative line counts per block
  mutable std::vector<int> lineStarts_;
  mutable bool linesValid_ = false;

  int rightMargin_ = 0;
  bool lineWrap_ = true;
  uint32_t backColor_ = 0x80000005u;
  bool hideSelection_ = true;
  bool locked_ = false;
  int maxLength_ = 0;
  int helpContextId_ = 0;
};

}  // namespace tavrin::platform
