// The wizards' message and input boxes.
#include "wizards/framework/dialoge.h"

#include "platform/dialogs.h"
#include "platform/text.h"
#include "wizards/framework/texte.h"

namespace tavrin::wizards {

namespace {
Dialogantworten& antworten() {
  static Dialogantworten a;
  return a;
}
}  // namespace

void setDialogantworten(Dialogantworten a) { antworten() = std::move(a); }

int meldung(const QString& text, int style, const QString& title) {
  if (antworten().meldung) return antworten().meldung(text, style, title);
  return platform::msgBox(text, style, title);
}

void hinweis(const QString& text) { meldung(text, platform::MsgOkOnly); }

bool konflikt(const QString& text) {
  return meldung(text, platform::MsgYesNo | platform::MsgExclamation, platform::fromAnsi(texte::KonfliktTitel)) ==
         platform::MsgYes;
}

void eingabefehler(const runtime::Error& e) {
  hinweis(platform::fromAnsi(runtime::standardErrorText(e) + texte::EingabenPruefen));
}

std::optional<QString> eingabe(const QString& prompt, const QString& title, const QString& vorgabe) {
  if (antworten().eingabe) return antworten().eingabe(prompt, title, vorgabe);
  bool cancelled = false;
  QString answer = platform::inputBox(prompt, title, vorgabe, &cancelled);
  if (cancelled) return std::nullopt;
  return answer;
}

}  // namespace tavrin::wizards
