// The disassembler run into a new document window.
#include "disassembler/gui/disassembliere.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

#include "disassembler/gui/disassKonfig.h"
#include "disassembler/gui/shellschnittstelle.h"
#include "platform/commondialog.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/richtext.h"
#include "platform/text.h"
#include "runtime/textfile.h"

namespace tavrin::disasm::gui {

using namespace platform;

void disassemblyLayout(RichTextBox& box) {
  box.select(0, box.TextLength());
  box.setSelTabCount(6);
  for (int i = 0; i < 6; ++i) box.setSelTabs(i, kTabStops[i]);
  box.setSelIndent(kIndent);
  box.setSelHangingIndent(kHangingIndent);
}

namespace {

// The engine speaks Windows-1252; the dialogs and the file system speak QString. The
// two strings the engine gets from here map back to their exact originals, so a file
// name with characters beyond the code page still opens.
class GuiHost : public Host {
 public:
  void messageBox(const std::string& text, const std::string& title) override {
    msgBox(fromAnsi(text), MsgOkOnly, fromAnsi(title));
  }
  // The CPU file reader opens this path itself, so it stays in the file system's form.
  std::string appPath() const override { return QFile::encodeName(shell().AppPfad()).toStdString(); }
  // The run keeps its intermediate texts in memory and writes no temporary files.
  std::string tempPath() const override { return appPath(); }

  std::string openFile(const OpenFileRequest& r) override {
    CommonDialog& d = shell().CMDialog1();
    d.fileName.clear();
    d.dialogTitle = fromAnsi(r.title);
    d.initDir = nativ(r.initialDirectory);
    d.flags = FileFileMustExist | FilePathMustExist;
    d.filter = fromAnsi(r.filter);
    d.showOpen();
    pfad_ = d.fileName;
    pfadAnsi_ = toAnsi(pfad_);
    return pfad_.isEmpty() ? std::string() : pfadAnsi_;
  }
  void VerzeichnisMerken(const std::string& path) override { shell().VerzeichnisMerken(nativ(path)); }
  std::optional<uint64_t> fileLength(const std::string& path) override {
    QFileInfo info(nativ(path));
    if (!info.exists()) return std::nullopt;
    return uint64_t(info.size());
  }
  bool readFile(const std::string& path, std::string& bytes) override {
    return runtime::readFileChecked(QFile::encodeName(nativ(path)).toStdString(), bytes, kMaxImageFile) ==
           runtime::ReadStatus::Ok;
  }
  // Special files never get here: the run refuses them before this check.
  bool DateiPruefen(const std::string& path) override { return shell().DateiPruefen(nativ(path)); }

  void documentCreate(const std::string& caption) override {
    doc_ = shell().NeuesDokument();
    RichTextBox& box = doc_->RichTextBox1();
    box.setMousePointer(Qt::WaitCursor);
    doc_->setCaption(fromAnsi(caption));
    doc_->setBildVerzeichnis(QFileInfo(pfad_).absolutePath() + "/");
    doc_->setGeaendert(false);
    box.setBackColor(shell().Farbe(3));
    disassemblyLayout(box);
  }
  void documentSetText(const std::string& text) override {
    ChangeAus aus;
    doc_->RichTextBox1().setText(text);
  }
  void documentAppendText(const std::string& text) override {
    ChangeAus aus;
    RichTextBox& box = doc_->RichTextBox1();
    box.setSelStart(box.TextLength());
    box.setSelText(text);
  }
  void progressVisible(bool visible) override { doc_->ProgressBar1().setVisible(visible); }
  void progressValue(int percent) override {
    ProgressBar& bar = doc_->ProgressBar1();
    bar.setValue(percent);
    bar.widget()->repaint();
  }
  void documentClose() override {
    if (!doc_) return;
    doc_->ProgressBar1().setVisible(false);
    doc_->RichTextBox1().resetMousePointer();
    doc_->schliessen();
    doc_ = nullptr;
  }
  void documentLoad(std::string_view text) override {
    RichTextBox& box = doc_->RichTextBox1();
    {
      ChangeAus aus;
      box.hide();
      {
        // A whole image is tens of thousands of lines: laid out at once they would
        // take most of a second. Switched back on, the layout starts with the lines
        // in view and does the rest while the program waits for input.
        LayoutAus layoutAus(*box.document());
        box.beginUpdate();
        // The text takes the first paragraph's format, the layout set on creation.
        box.setText(text);
        shell().MakiereKommentare(box);
        box.setSelStart(0);
        box.endUpdate();
      }
      box.show();
    }
    box.resetMousePointer();
  }

 private:
  struct LayoutAus {
    explicit LayoutAus(QTextDocument& d) : doc(d) { doc.setLayoutEnabled(false); }
    ~LayoutAus() { doc.setLayoutEnabled(true); }
    QTextDocument& doc;
  };
  // Sets ChangeAus for one scope, cleared on every way out.
  struct ChangeAus {
    ChangeAus() { shell().setChangeAus(true); }
    ~ChangeAus() { shell().setChangeAus(false); }
  };

  QString nativ(const std::string& ansi) const {
    if (!pfad_.isEmpty() && ansi == pfadAnsi_) return pfad_;
    const QString start = shell().LetztesVerzeichnis(0);
    if (ansi == toAnsi(start)) return start;
    return fromAnsi(ansi);
  }

  DisasmDokument* doc_ = nullptr;
  QString pfad_;
  std::string pfadAnsi_;
};

}  // namespace

RunResult Disassembliere() {
  Settings settings;
  settings.CpuTyp = toAnsi(shell().CpuTyp());
  for (int i = 0; i < 6; ++i) settings.Endungen[size_t(i)] = toAnsi(shell().Endung(i));
  settings.initialDirectory = toAnsi(shell().LetztesVerzeichnis(0));
  GuiHost host;
  return disasm::Disassembliere(host, settings, disasmOptionen());
}

}  // namespace tavrin::disasm::gui
