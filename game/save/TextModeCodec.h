#pragma once
#include <string>
#include <string_view>

// The save files hold their records as a text-mode stream writes them: each
// 0x0A byte of a record is stored as the pair 0x0D 0x0A. Every other byte,
// 0x1A included, is stored as it is.

// The bytes on disk for a record.
std::string EncodeTextMode(std::string_view record);
// The record for the bytes on disk: each pair 0x0D 0x0A becomes one 0x0A,
// any other byte (a 0x0D without 0x0A after it too) is taken unchanged.
std::string DecodeTextMode(std::string_view stored);
