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

void registriereAlleAssistenten() {
  registriereAssistent("Assistent51", []() -> AssistentBasis& { return oeffneAssistent51(); });
  registriereAssistent("Assistent52", []() -> AssistentBasis& { return oeffneAssistent52(); });
  registriereAssistent("Assistent89S53", []() -> AssistentBasis& { return oeffneAssistent89S53(); });
  registriereAssistent("Assistent8253", []() -> AssistentBasis& { return oeffneAssistent8253(); });
  registriereAssistent("Assistent320", []() -> AssistentBasis& { return oeffneAssistent320(); });
  registriereAssistent("Assistent515", []() -> AssistentBasis& { return oeffneAssistent515(); });
  registriereAssistent("Assistent517", []() -> AssistentBasis& { return oeffneAssistent517(); });
  registriereAssistent("Assistent552", []() -> AssistentBasis& { return oeffneAssistent552(); });
  registriereAssistent("Assistent4052", []() -> AssistentBasis& { return oeffneAssistent4052(); });
}

}  // namespace tavrin::wizards
