// What a window offers the text functions: its rich-text control. Document windows
// and listing windows are text windows; the others are not.
#pragma once

namespace tavrin::platform {
class RichTextBox;
class Window;
}

namespace tavrin::shell {

class Textfenster {
 public:
  virtual ~Textfenster() = default;
  virtual platform::RichTextBox& RichTextBox1() = 0;
};

// The main window's active child when it is a text window, else nullptr.
Textfenster* AktivesTextfenster();
// The same for any window.
Textfenster* alsTextfenster(platform::Window* w);

}  // namespace tavrin::shell
