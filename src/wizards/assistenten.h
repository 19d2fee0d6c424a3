// Every wizard of the program, registered by its window class name.
#pragma once

namespace tavrin::wizards {

// Registers all wizards with their menu entries (idempotent); a new wizard adds its
// line in assistenten.cpp.
void registriereAlleAssistenten();

}  // namespace tavrin::wizards
