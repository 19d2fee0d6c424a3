// The list of wizards.
#include "wizards/assistenten.h"

#include "wizards/c51/assistent51.h"
#include "wizards/c515/assistent515.h"
#include "wizards/c517/assistent517.h"
#include "wizards/c52/assistent52.h"
#include "wizards/c320/assistent320.h"
#include "wizards/c552/assistent552.h"
#include "wizards/framework/registry.h"
#include "wizards/lp4052/assistent4052.h"
#include "wizards/s53/assistent89s53.h"
#include "wizards/s8253/assistent8253.h"

namespace tavrin::wizards {

// Builds the table of wizards and hands its rows to the registry in order. Registering opens no
// wizard: a row holds a function that does so when it is called. The functions spell out their
// return type because a lambda without it would return the wizard by value instead of by
// reference.
void registriereAlleAssistenten() {
  // In the order of the "Assistenten" menu: class, menu entry, its caption, opening.
  const Assistenteintrag liste[] = {
      {"Assistent51", "MnAssist51", "80C51 und 80C31", [] () -> AssistentBasis& { return oeffneAssistent51(); }},
      {"Assistent52", "MnAssist52", "80C52 und 80C32", [] () -> AssistentBasis& { return oeffneAssistent52(); }},
      {"Assistent320", "MnAssist320", "80C320 (Dallas)", [] () -> AssistentBasis& { return oeffneAssistent320(); }},
      {"Assistent89S53", "MnAssistAT89", "AT89S53 und AT89S8252 (Atmel)",
       [] () -> AssistentBasis& { return oeffneAssistent89S53(); }},
      {"Assistent8253", "MnAssist8253", "AT89S8253 (Atmel)", [] () -> AssistentBasis& { return oeffneAssistent8253(); }},
      {"Assistent4052", "MnAssist4052", "AT89LP4052 (Atmel)", [] () -> AssistentBasis& { return oeffneAssistent4052(); }},
      {"Assistent515", "MnAssist515", "C515 (Infineon)", [] () -> AssistentBasis& { return oeffneAssistent515(); }},
      {"Assistent517", "MnAssist517", "C517 (Infineon)", [] () -> AssistentBasis& { return oeffneAssistent517(); }},
      {"Assistent552", "MnAssist552", "80C552 (Philips)", [] () -> AssistentBasis& { return oeffneAssistent552(); }},
  };
  // The table is gone when this function returns, so the registry must not hold on to a reference
  // to e. The string literals in the rows last for the whole run.
  for (const Assistenteintrag& e : liste) registriereAssistent(e);
}

}  // namespace tavrin::wizards
