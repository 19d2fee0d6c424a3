// The shared common dialog: one object whose properties each caller sets before it
// opens a dialog (the properties stay as the last caller left them). Every show
// returns whether the user confirmed: a cancel is that call's result, never a flag
// left behind for the next caller.
#pragma once
#include <QString>
#include <memory>

#include "platform/dialogs.h"
#include "platform/help.h"

class QPrinter;

namespace tavrin::platform {

// Flags of the print, font and colour dialogs, as callers combine them.
enum CommonDialogFlags : int {
  PrintSelection = 1,   // preselect "selection"
  PrintReturnDc = 256,  // the caller prints on the returned printer
};

// The program's current directory: the folder of the last file chosen in an open or
// save dialog or opened otherwise, where dialogs that start "in the current directory"
// open. It is program state: the process's working directory is never changed for it.
// Until a file was chosen, the process's working directory.
QString currentDirectory();
void setCurrentDirectory(const QString& folder);
// The current directory becomes the folder of this file.
void followFile(const QString& path);

class CommonDialog {
 public:
  // Open/save
  QString fileName;
  QString fileTitle;
  QString dialogTitle;
  QString filter;
  int filterIndex = 1;
  QString initDir;
  int flags = 0;
  // Font
  QString fontName = "Courier New";
  double fontSize = 10;
  bool fontBold = false;
  bool fontItalic = false;
  // Colour
  OleColor color = 0;
  // Print: the printer of the last confirmed print dialog, and whether the selection
  // (not everything) is to be printed.
  std::shared_ptr<QPrinter> printer;
  bool printSelection = false;
  // Help
  QString helpFile;
  int helpCommand = HelpContext;
  int helpContext = 0;
  QString helpKey;

  // Each sets fileName/fileTitle/filterIndex only when confirmed.
  bool showOpen();
  bool showSave();
  bool showPrinter();
  bool showFont();
  bool showColor();
  // Passes helpFile/helpCommand/helpContext/helpKey to the help service.
  void showHelp();
};

}  // namespace tavrin::platform
