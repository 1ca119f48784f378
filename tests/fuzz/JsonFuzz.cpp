// Any JSON from outside: the bounded parser, then a copy, a print and the checked number reads
// that every loader does with it.
#include "platform/text/BoundedJson.h"
#include "platform/text/CheckedNumber.h"
#include "tests/fuzz/FuzzTarget.h"

MOORVALE_FUZZ_TARGET(Json) {
    std::string error;
    auto doc = Platform::BoundedJson::Parse(FuzzSupport::Text(data, size), &error);
    if (doc.is_discarded()) return 0;
    const auto copy = doc;
    (void)copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (doc.is_object())
        for (auto& [key, value] : doc.items()) {
            (void)Platform::CheckedNumber::FromJson<int>(value);
            (void)Platform::CheckedNumber::FromJson<std::int64_t>(value);
            (void)Platform::CheckedNumber::FromJson<std::uint32_t>(value);
        }
    return 0;
}
