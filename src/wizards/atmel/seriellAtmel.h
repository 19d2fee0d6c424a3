// The serial page of the Atmel 8052-family controllers (AT89S53/8252, AT89S8253): the
// 8052 layer's page with two baud generators and fourteen rates up to 256000, whose
// mode choice sets Timer 1 up by itself (no "Konflikt" prompt), taking a timer it names
// from the user's own use as the 8052 layer does; with `extras`, the frame-error box and
// the slave address.
#pragma once
#include <memory>

#include "wizards/atmel/seitenAtmel.h"
#include "wizards/layer8052/seiten8052.h"

namespace tavrin::wizards {

struct SeriellAtmel : Seriell52Seite {
  // Rates as the Atmel wizards list them, "19200" at start; a Yes to a "Konflikt" of
  // the generator choice lets the own use's handler run in full.
  static Vorgaben atmelVorgaben();

  SeriellAtmel(AssistentBasis& w, platform::Container& rahmen, Codes codes, bool mitExtras);
  void UCheck1_Click() override;
  void UOption1_Click(int index) override;

  std::unique_ptr<SeriellExtras> extras;  // frame error, SADDR and SADEN
};

}  // namespace tavrin::wizards
