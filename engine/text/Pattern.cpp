/*
 * Compiles a regular expression once with PCRE2 and runs it under the limits from its options.
 * Search and Groups both go through Run, which maps PCRE2's result codes to a MatchOutcome and
 * copies the groups out when asked. A pattern that did not compile leaves code_ null, and Run then
 * answers Failed.
 */
#include "engine/text/Pattern.h"

// Has to come before pcre2.h, which uses it to map the plain pcre2_ names to the functions for
// 8-bit units.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/Log.h"

namespace engine::text {

struct Pattern::Code {
    pcre2_code* code = nullptr;
};

Pattern::Pattern(std::string_view pattern, PatternOptions options) : options_(options) {
    // DOLLAR_ENDONLY makes $ match at the very end only: ^abc$ refuses "abc\n", which PCRE2 would
    // otherwise accept.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY;
    if (options.ignoreCase) flags |= PCRE2_CASELESS;
    if (options.unicodeEscapes) flags |= PCRE2_ALT_BSUX;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     flags, &error, &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        Log::Error("Pattern does not compile at {}: {}", offset,
                   reinterpret_cast<const char*>(message));
        return;
    }
    code_ = new Code{code};
}

Pattern::~Pattern() {
    if (code_) pcre2_code_free(code_->code);
    delete code_;
}

MatchOutcome Pattern::Run(std::string_view subject, std::vector<std::string>* groups) const {
    if (!code_) return MatchOutcome::Failed;
    // Contexts and match data per call, so one pattern serves every thread.
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
    if (!context || !data) {
        // Either one may be null here; PCRE2's free functions accept that.
        pcre2_match_context_free(context);
        pcre2_match_data_free(data);
        return MatchOutcome::Failed;
    }
    pcre2_set_match_limit(context, options_.matchLimit);
    pcre2_set_depth_limit(context, options_.depthLimit);
    int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(),
                         0, 0, data, context);
    MatchOutcome outcome = MatchOutcome::Matched;
    if (rc == PCRE2_ERROR_NOMATCH) {
        outcome = MatchOutcome::NoMatch;
    } else if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
               rc == PCRE2_ERROR_HEAPLIMIT) {
        outcome = MatchOutcome::LimitReached;
    } else if (rc < 0) {
        outcome = MatchOutcome::Failed;
    } else if (groups) {
        // Counts every group in the pattern, also those after the last one that took part, so the
        // result's size depends on the pattern alone: (a)|(b) on "a" gives "a", "a" and an empty
        // string.
        uint32_t count = pcre2_get_ovector_count(data);
        PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        groups->clear();
        for (uint32_t i = 0; i < count; ++i) {
            PCRE2_SIZE start = ovector[2 * i];
            PCRE2_SIZE end = ovector[2 * i + 1];
            // A \K within a lookahead can put the start past the end; the subtraction would then
            // wrap to a huge length.
            if (start == PCRE2_UNSET || end < start) {
                groups->emplace_back();
            } else {
                groups->emplace_back(subject.substr(start, end - start));
            }
        }
    }
    pcre2_match_data_free(data);
    pcre2_match_context_free(context);
    return outcome;
}

MatchOutcome Pattern::Search(std::string_view subject) const {
    return Run(subject, nullptr);
}

std::vector<std::string> Pattern::Groups(std::string_view subject, MatchOutcome* outcome) const {
    std::vector<std::string> groups;
    MatchOutcome result = Run(subject, &groups);
    // An empty result alone does not tell a plain mismatch from a limit that was hit; the outcome
    // does.
    if (outcome) *outcome = result;
    if (result != MatchOutcome::Matched) groups.clear();
    return groups;
}

}  // namespace engine::text
