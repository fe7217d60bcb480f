#pragma once
// A pack's text table as the build generates it from texts/<code>.tsv: sorted by id.
#include <cstddef>
#include <cstdint>

struct KZText {
    int32_t id;
    const char* utf8;
    int32_t size;  // bytes
};

extern const KZText kKZTexts[];
extern const std::size_t kKZTextCount;
