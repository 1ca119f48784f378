// Small text formats from outside: the touch script, rich text, base64 and the payload decryption.
#include "platform/render/RichText.h"
#include "platform/text/Base64.h"
#include "platform/text/Crypto.h"
#include "platform/ui/PointerScript.h"
#include "tests/fuzz/FuzzTarget.h"

MOORVALE_FUZZ_TARGET(Text) {
    // A view of the input's own bytes with no terminator added, so each parser must stop at its
    // size.
    const auto text = FuzzSupport::Text(data, size);
    std::string error;
    (void)Platform::UI::PointerScript::Parse(text, error);
    (void)Platform::RichText::Parse(text, Platform::TextStyle{});
    Platform::Color32 color;
    (void)Platform::RichText::ParseColor(text, color);
    // Only input that decodes as base64 reaches DecryptBytes; DecryptString below gets every input
    // as it is.
    if (auto bytes = Platform::Base64::Decode(text))
        (void)Platform::Crypto::DecryptBytes("0123456789abcdef0123456789abcdef", "0123456789abcdef", *bytes);
    (void)Platform::Crypto::DecryptString("0123456789abcdef0123456789abcdef", "0123456789abcdef", text);
    return 0;
}
