/*
 * Rethrows the exception being handled to read its message, then logs it; with none in flight the
 * rethrow calls std::terminate.
 */
#include "engine/ExceptionBoundary.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

void ExceptionBoundary::Report(std::string_view origin) {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Exception in {}: {}", origin, what);
}

}  // namespace engine
