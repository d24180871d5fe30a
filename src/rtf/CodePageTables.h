#pragma once

namespace tessaro {

// The characters of bytes 0x80-0xFF in a single-byte code page (437, 850, 874, 1250-1258 and
// 10000 Mac Roman), or nullptr when the code page has no built-in table.
const char16_t* SingleByteTable(int codePage);

}  // namespace tessaro
