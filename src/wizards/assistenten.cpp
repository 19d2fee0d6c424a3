// The list of wizards.
#include "wizards/assistenten.h"

#include "wizards/c51/assistent51.h"
#include "wizards/framework/registry.h"

namespace tavrin::wizards {

void registriereAlleAssistenten() {
  registriereAssistent("Assistent51", []() -> AssistentBasis& { return oeffneAssistent51(); });
}

}  // namespace tavrin::wizards
