#pragma once

#include <string>
#include <string_view>

// Makes a logical-order right-to-left text (Arabic) ready for the interface: every
// paragraph opens with a right-to-left mark, so one that starts with a number or a
// Latin word ("250 XP ...") still reads from the right. The letters stay in logical
// order; the text layer joins and orders them when it draws.
std::string Reversetxt(std::string_view logicalUtf8);
