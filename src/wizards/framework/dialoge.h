// The wizards' message and input boxes: notes with OK, the "Konflikt" question, the
// input-error message and the calculators' input box. They go through the platform's
// dialogs (which tests script), unless a driver installs answers of its own.
#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "runtime/error.h"

namespace tavrin::wizards {

// A message box (platform style values); an empty title shows the application title.
int meldung(const QString& text, int style = 0, const QString& title = QString());
// Note with the OK button and the application title.
void hinweis(const QString& text);
// The "Konflikt" question (Yes/No, exclamation icon); true for Yes.
bool konflikt(const QString& text);
// "Fehler Nummer <n> wurde ausgelöst von <source>" CR LF "<description>: Überprüfen Sie
// Ihre Eingaben." with OK and the application title.
void eingabefehler(const runtime::Error& e);
// An input box; std::nullopt when cancelled.
std::optional<QString> eingabe(const QString& prompt, const QString& title, const QString& vorgabe);

// Answers in place of the boxes (drivers). Empty functions restore the platform's.
struct Dialogantworten {
  std::function<int(const QString& text, int style, const QString& title)> meldung;
  std::function<std::optional<QString>(const QString& prompt, const QString& title, const QString& vorgabe)>
      eingabe;
};
void setDialogantworten(Dialogantworten antworten);

}  // namespace tavrin::wizards
