#pragma once
// The main-thread gateway: each endpoint method builds one web request and
// returns the routine that sends it, waits for it without blocking the frame
// and calls the caller's callbacks on the main thread. Start it on a
// component (StartRoutine) or await it from a routine; stopping it aborts the
// request and no callback follows.
//
// Three kinds of reply handling:
//   kind            callbacks              offline          token errors
//   typed           success(T), error      error("Offline") evaluated
//   typed, no error success(T)             sent anyway      -
//   text            success(text), error   sent anyway      evaluated
// A failed request logs "Network Error: <address> | <engine text>" (secrets
// cut out of the address); error() gets the reply body, or the engine text
// when there is none. A success with an empty body gives T's empty value
// (absent, false, 0); a typed request for text always gives absent. A reply
// that cannot be read goes to error() with the reader's message, or only to
// the log for the kind without one; where in the reply it failed goes only to
// the log ("Unreadable reply: <address> | <message> (at <path>)"). A large
// reply is read on a worker thread while the frames go on; the callbacks still
// run on the main thread. The loading overlay, when asked for, is released
// whatever happens. The session token goes, as the whole
// "Authorization" value, only to addresses built from the base address.
// Request bodies are never logged.
//
// A routine that runs a request as a nested step makes it in a statement of
// its own, then awaits it: GCC 12 destroys default-argument temporaries
// inside a co_await expression twice.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "backend/http/HttpBase.h"
#include "backend/json/Json.h"
#include "engine/Routine.h"
#include "engine/net/WebRequest.h"

namespace Vornak::Gateway {

using Trelmo::Request::JsonText;

enum class HandlerKind { Typed, TypedWithoutError, Text };

struct RequestOptions {
    bool showLoading = false;
    bool longPoll = false;             // the long-poll time-out instead of the usual one
    std::string secret;                // a value in the address that logs must not show
    std::size_t maxResponseBytes = 0;  // a larger reply fails as a network error; 0: the engine's
};

// Whole-transfer limits; tests shorten them.
struct GatewayTimeouts {
    std::chrono::milliseconds request{60000};
    std::chrono::milliseconds longPoll{180000};
};

class ApiGateway {
public:
    template <class T>
    using Action = std::function<void(T)>;
    using ErrorAction = std::function<void(std::string)>;
    using TextAction = std::function<void(Json::Text)>;

    static GatewayTimeouts& Timeouts();
    // Reply bodies from this size on are read on a worker thread.
    static constexpr std::size_t kBackgroundReadBytes = 256u * 1024u;

protected:
    // A success body read into the value to hand on, or the reader's error.
    struct Read {
        std::shared_ptr<void> value;
        std::optional<Json::ReadError> error;
    };
    // `read` may run on a worker thread: it holds nothing of the caller's and
    // touches nothing shared but the JSON defaults. `deliver` hands the value
    // on, on the main thread.
    struct Reader {
        std::function<Read(const std::string& body)> read;
        std::function<void(std::shared_ptr<void> value)> deliver;
    };

    // text kind
    static engine::Routine Get(std::string endpoint, TextAction action, ErrorAction error,
                               RequestOptions options = {});
    // typed
    template <class T>
    static engine::Routine Get(std::string endpoint, Action<T> action, ErrorAction error,
                               RequestOptions options = {}) {
        return Run(engine::WebRequest::Get(Address(endpoint)), HandlerKind::Typed, true,
                   std::move(options), Typed<T>(std::move(action)), std::move(error));
    }
    // typed without error callback
    template <class T>
    static engine::Routine Get(std::string endpoint, Action<T> action,
                               RequestOptions options = {}) {
        return Run(engine::WebRequest::Get(Address(endpoint)), HandlerKind::TypedWithoutError, true,
                   std::move(options), Typed<T>(std::move(action)), nullptr);
    }
    // typed, to a complete address outside the back end (never the token)
    template <class T>
    static engine::Routine GetAddress(std::string uri, Action<T> action, ErrorAction error,
                                      RequestOptions options = {}) {
        return Run(engine::WebRequest::Get(std::move(uri)), HandlerKind::Typed, false,
                   std::move(options), Typed<T>(std::move(action)), std::move(error));
    }
    // text kind
    template <class Tin>
    static engine::Routine Post(std::string endpoint, const Tin& input, TextAction action,
                                ErrorAction error, RequestOptions options = {}) {
        return Run(PostRequest(endpoint, BodyOf(input)), HandlerKind::Text, true,
                   std::move(options), TextReader(std::move(action)), std::move(error));
    }
    // typed
    template <class Tin, class Tout>
    static engine::Routine Post(std::string endpoint, const Tin& input, Action<Tout> action,
                                ErrorAction error, RequestOptions options = {}) {
        return Run(PostRequest(endpoint, BodyOf(input)), HandlerKind::Typed, true,
                   std::move(options), Typed<Tout>(std::move(action)), std::move(error));
    }
    // typed without error callback
    template <class Tin, class Tout>
    static engine::Routine Put(std::string endpoint, const Tin& input, Action<Tout> action,
                               RequestOptions options = {}) {
        return Run(PutRequest(endpoint, BodyOf(input)), HandlerKind::TypedWithoutError, true,
                   std::move(options), Typed<Tout>(std::move(action)), nullptr);
    }
    // typed
    template <class Tin, class Tout>
    static engine::Routine Put(std::string endpoint, const Tin& input, Action<Tout> action,
                               ErrorAction error, RequestOptions options = {}) {
        return Run(PutRequest(endpoint, BodyOf(input)), HandlerKind::Typed, true,
                   std::move(options), Typed<Tout>(std::move(action)), std::move(error));
    }

    // Percent-encodes user input as one path segment.
    static std::string Segment(std::string_view userInput);
    // The base address followed by the endpoint, nothing between them.
    static std::string Address(std::string_view endpoint);

    // Runs one request (the steps above).
    static engine::Routine Run(engine::WebRequest request, HandlerKind kind, bool toBackEnd,
                               RequestOptions options, Reader success, ErrorAction error);

    template <class T>
    static Reader Typed(Action<T> action) {
        Reader reader;
        reader.read = [](const std::string& body) -> Read {
            if constexpr (std::is_same_v<T, Json::Text> || std::is_same_v<T, std::string>) {
                return {std::make_shared<T>(), std::nullopt};
            } else {
                if (body.empty()) return {std::make_shared<T>(), std::nullopt};
                auto read = Json::Read<T>(body);
                if (!read) return {nullptr, read.error()};
                return {std::make_shared<T>(std::move(*read)), std::nullopt};
            }
        };
        reader.deliver = [action = std::move(action)](std::shared_ptr<void> value) {
            action(std::move(*static_cast<T*>(value.get())));
        };
        return reader;
    }
    static Reader TextReader(TextAction action);

    static std::string BodyOf(const JsonText& input) { return input.text; }
    template <class T>
    static std::string BodyOf(const T& input) {
        return Json::Write(input);  // the process-wide defaults
    }

private:
    struct Call;
    static engine::Routine Send(std::unique_ptr<Call> call);
    // Runs `reader.read` on the body, on a worker thread when the body is large.
    static engine::Routine ReadBody(const std::string& body, const Reader& reader, Read& out);
    static std::string LoggedAddress(const Call& call);
    static engine::WebRequest PostRequest(std::string_view endpoint, std::string body);
    static engine::WebRequest PutRequest(std::string_view endpoint, std::string body);
};

}  // namespace Vornak::Gateway
