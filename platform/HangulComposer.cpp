/*
 * Wraps a libhangul input context, turning its zero-terminated code point strings into UTF-8. If
 * the context could not be created, the methods act as though nothing is being composed and Key
 * reports the key as not taken.
 */
#include "platform/HangulComposer.h"

#include <hangul.h>

#include "platform/Utf8.h"

namespace ww {
namespace {

std::string ToUtf8(const ucschar* text) {
    std::string out;
    if (!text) return out;
    for (; *text; ++text) utf8::Append(static_cast<char32_t>(*text), out);
    return out;
}

}  // namespace

struct HangulComposer::Context {
    HangulInputContext* ic = nullptr;
    ~Context() {
        if (ic) hangul_ic_delete(ic);
    }
};

HangulComposer::HangulComposer() : context_(std::make_unique<Context>()) {
    // "2" is libhangul's identifier for the 2-set keyboard.
    context_->ic = hangul_ic_new("2");
}

HangulComposer::~HangulComposer() = default;

std::vector<std::string> HangulComposer::Key(char ascii, bool* took) {
    bool used = false;
    std::string committed;
    if (context_->ic) {
        used = hangul_ic_process(context_->ic, static_cast<unsigned char>(ascii));
        // Read after processing the key and before the next one, because libhangul reuses this
        // buffer.
        committed = ToUtf8(hangul_ic_get_commit_string(context_->ic));
    }
    if (took) *took = used;
    return utf8::Characters(committed);
}

std::string HangulComposer::Composing() const {
    return context_->ic ? ToUtf8(hangul_ic_get_preedit_string(context_->ic)) : std::string();
}

bool HangulComposer::Backspace() {
    return context_->ic && hangul_ic_backspace(context_->ic);
}

std::string HangulComposer::Commit() {
    // Flushing both ends the syllable and returns it; a reset would discard it.
    return context_->ic ? ToUtf8(hangul_ic_flush(context_->ic)) : std::string();
}

void HangulComposer::Clear() {
    if (context_->ic) hangul_ic_reset(context_->ic);
}

}  // namespace ww
