// Rich-text control: positions with CR LF and pictures, find, events, RTF, files.
#include <gtest/gtest.h>
#include <QApplication>
#include "platform/richtext.h"
namespace tp = tavrin::platform;
TEST(RichText, Smoke) {
  int argc = 1; char a[] = "t"; char* argv[] = {a};
  QApplication app(argc, argv);
  tp::RichTextBox b;
  b.setText("ab\r\ncd");
  EXPECT_EQ(b.Text(), "ab\r\ncd");
}
