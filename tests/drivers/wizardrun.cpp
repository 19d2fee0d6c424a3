// wizardrun [--yes|--no] [--input TEXT]... WINDOW [CONTROL=VALUE ...]
// Opens the wizard window WINDOW (its class name, e.g. Assistent51) as its menu entry
// does, applies each setting in order through the events a user's action raises, and
// prints the preview's text to standard output (UTF-8 as the other drivers print, its
// lines ending in CR LF as in the preview).
//   Check1(3)=1        ticks a check box (0 clears it); an option button takes 1
//   SText1=11.0592     types the text into a text box (its key filter applies)
//   UCombo1=#5         chooses list entry 5 (0-based); TabStrip1=#3 chooses tab 3 (1-based)
//   UCombo1=9600       chooses the entry with that text, or types it into an editable list
//   Command1=1         clicks a button
// "Konflikt" questions are answered Yes (--yes, the default) or No (--no); input boxes
// take the --input texts in order and are cancelled when none is left. Every message
// box is logged to standard error, and so is a typed text that a handler rewrote (it
// counts as set). The data files (c552iic.dat) are read from the program directory.
// Exit 0; 1 when a setting names no control, a control the user cannot reach (disabled
// or hidden) or a value the control refuses, or when the text could not be written
// whole; 2 on bad arguments or an unknown window.
#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <string>

#include "ausgabe.h"
#include "platform/errorboundary.h"
#include "platform/text.h"
#include "platform/window.h"
#include "platform/dialogs.h"
#include "runtime/codec.h"
#include "wizards/assistenten.h"
#include "wizards/c552/assistent552.h"
#include "wizards/framework/assistent.h"
#include "wizards/framework/dialoge.h"
#include "wizards/framework/registry.h"
#include "wizards/framework/treiber.h"

namespace {

using namespace tavrin;

int usage() {
  std::cerr << "usage: wizardrun [--yes|--no] [--input TEXT]... WINDOW [CONTROL=VALUE ...]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  drivers::geschlosseneStroemeBelegen();
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  bool yes = true;
  std::deque<QString> inputs;
  QString windowName;
  std::vector<QString> settings;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--yes")) yes = true;
    else if (!std::strcmp(argv[i], "--no")) yes = false;
    else if (!std::strcmp(argv[i], "--input")) {
      if (++i >= argc) return usage();
      inputs.push_back(QString::fromUtf8(argv[i]));
    } else if (argv[i][0] == '-' && argv[i][1] == '-') return usage();
    else if (windowName.isEmpty()) windowName = QString::fromUtf8(argv[i]);
    else settings.push_back(QString::fromUtf8(argv[i]));
  }
  if (windowName.isEmpty()) return usage();

  QApplication app(argc, argv);
  platform::MdiFrame frame("frmMDI");
  frame.setBounds(0, 0, 15000, 11000);
  frame.show();

  wizards::Dialogantworten answers;
  answers.meldung = [yes](const QString& text, int style, const QString& title) {
    std::cerr << "Meldung " << (title.isEmpty() ? std::string("(Anwendung)") : title.toStdString()) << ": "
              << platform::toLf(text).toStdString() << "\n";
    if ((style & 7) == platform::MsgYesNo || (style & 7) == platform::MsgYesNoCancel)
      return yes ? int(platform::MsgYes) : int(platform::MsgNo);
    return int(platform::MsgOk);
  };
  answers.eingabe = [&inputs](const QString& prompt, const QString& title, const QString&) -> std::optional<QString> {
    std::cerr << "Eingabe " << title.toStdString() << ": " << platform::toLf(prompt).toStdString() << "\n";
    if (inputs.empty()) return std::nullopt;
    QString t = inputs.front();
    inputs.pop_front();
    return t;
  };
  wizards::setDialogantworten(answers);
  platform::setErrorReporter([](const runtime::Error& e) {
    std::cerr << "Fehler: " << runtime::cp1252ToUtf8(runtime::standardErrorText(e)) << "\n";
  });

  // The data files lie in the program directory the build lays out, where the IDE finds
  // them beside its executable.
  wizards::Assistent552::iicVerzeichnis() = TAVRIN_PROGRAM_DIR;
  wizards::registriereAlleAssistenten();
  wizards::AssistentBasis* w = wizards::oeffneAssistent(windowName);
  if (!w) {
    std::cerr << "wizardrun: unbekanntes Fenster " << windowName.toStdString() << " (bekannt: "
              << wizards::assistentenklassen().join(", ").toStdString() << ")\n";
    return 2;
  }

  for (const QString& setting : settings) {
    QString error, rewritten;
    if (!wizards::einstellen(*w, setting, &error, &rewritten)) {
      std::cerr << "wizardrun: " << error.toStdString() << "\n";
      return 1;
    }
    if (!rewritten.isEmpty()) std::cerr << "wizardrun: " << rewritten.toStdString() << "\n";
  }

  if (const int fehler = drivers::allesSchreiben(STDOUT_FILENO, runtime::cp1252ToUtf8(w->Text1->Text())))
    return drivers::ausgabeNichtGeschrieben("wizardrun", fehler);
  return 0;
}
