// The list of wizards.
#include "wizards/assistenten.h"

#include "wizards/c51/assistent51.h"
#include "wizards/c52/assistent52.h"
#include "wizards/c320/assistent320.h"
#include "wizards/framework/registry.h"

namespace tavrin::wizards {

void registriereAlleAssistenten() {
  registriereAssistent("Assistent51", []() -> AssistentBasis& { return oeffneAssistent51(); });
  registriereAssistent("Assistent52", []() -> AssistentBasis& { return oeffneAssistent52(); });
  registriereAssistent("Assistent320", []() -> AssistentBasis& { return oeffneAssistent320(); });
}

}  // namespace tavrin::wizards
