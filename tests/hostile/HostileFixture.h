/*
 * Gives the tests an empty, named form that frees itself, and the text of a picture value for a
 * form file. PngHeader builds raw bytes and Hex turns them into the digits that go between the
 * braces of a Bitmap property.
 */
#pragma once
// Forms and file pieces for the hostile-input tests.

#include <cstdint>
#include <memory>
#include <string>

#include "ombrel/control/Ombrel.h"
#include "ombrel/control/OmbrelButton.h"
#include "ombrel/control/OmbrelGroup.h"
#include "ombrel/control/OmbrelScroll.h"
#include "ombrel/control/Published.h"
#include "ombrel/platform/forms/FormStreaming.h"
#include "ombrel/platform/forms/FormSyntax.h"
#include "ombrel/platform/widgets/Form.h"

namespace hostile_test {

struct FormDeleter {
    void operator()(vcl::TForm* form) const { delete form; }
};
using FormPtr = std::unique_ptr<vcl::TForm, FormDeleter>;

inline FormPtr NewForm() {
    // Classes are registered before any read can look them up. This runs for each new form, so
    // repeated registration has to stay harmless.
    ombrel::RegisterOmbrelClasses();
    FormPtr form(new vcl::TForm(nullptr));
    form->SetName("Form1");
    return form;
}

inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a byte such as 0x89 in a signed char would shift to a negative
    // index.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The signature and the header chunk of a PNG picture of that size: enough for a reader to
// learn the size, no pixels.
inline std::string PngHeader(uint32_t width, uint32_t height) {
    // PNG stores numbers with the high byte first: 20000 is 0x4E20 and becomes 00 00 4E 20.
    const auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const auto crc32 = [](const std::string& data) {
        uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char c : data) {
            crc ^= c;
            // The subtraction yields all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xFFFFFFFFu;
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        // The length counts the data alone, while the checksum covers type and data.
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
    };
    // Explicit lengths keep the zero bytes, at which a plain literal would be cut off.
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5)) + chunk("IDAT", "") +
           chunk("IEND", "");
}

}  // namespace hostile_test
