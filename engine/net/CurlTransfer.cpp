/*
 * Checks and configures one HTTP request, and turns its outcome into a response. The constructor
 * calls setUp, which leaves either a configured easy handle or a refusal text and no handle. While
 * the caller runs the handle, onData gathers the body and onProgress asks whether to stop. Finish
 * then builds the response, and NextHop derives the options of a following request from it. The
 * handle keeps pointers into this object, so the object must outlive the transfer.
 */
#include "engine/net/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/AsciiCase.h"
#include "engine/Log.h"
#include "engine/net/AddressRule.h"
#include "engine/net/HttpStatus.h"
#include "engine/net/Reachability.h"

namespace engine {
namespace {

// Scheme, host and port as libcurl reads them; empty when it cannot.
std::string origin(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return {};
    std::string out;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST, CURLUPART_PORT}) {
            char* value = nullptr;
            if (curl_url_get(u, part, &value, CURLU_DEFAULT_PORT) != CURLUE_OK) {
                out.clear();
                break;
            }
            std::string v = value;
            curl_free(value);
            std::transform(v.begin(), v.end(), v.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            out += v + '|';
        }
    }
    curl_url_cleanup(u);
    return out;
}

HttpResponse networkError(std::string text) {
    HttpResponse r;
    r.networkError = true;
    r.error = std::move(text);
    return r;
}

bool validMethod(std::string_view method) {
    return !method.empty() &&
           std::all_of(method.begin(), method.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A header that could split into two (or into the body) is refused, not mended.
bool validHeader(const HttpHeader& h) {
    auto bad = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    return !h.name.empty() && h.name.find(':') == std::string::npos &&
           std::none_of(h.name.begin(), h.name.end(), bad) &&
           std::none_of(h.value.begin(), h.value.end(), bad);
}

bool hasHeader(const HttpHeaders& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const HttpHeader& h) { return EqualsIgnoringAsciiCase(h.name, name); });
}

}  // namespace

void CurlTransfer::EnsureGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        if (!(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS))
            Log::Warning("libcurl resolves names synchronously: a slow lookup can stall a frame");
    });
}

CurlTransfer::CurlTransfer(CurlTransferOptions options) : options_(std::move(options)) {
    EnsureGlobalInit();
    // A failure after curl_easy_init also drops the handle, so a null Handle() means that refusal_
    // holds the reason.
    if (!setUp()) {
        if (easy_) curl_easy_cleanup(easy_);
        easy_ = nullptr;
    }
}

CurlTransfer::~CurlTransfer() {
    // The handle goes first, as it still refers to the header list.
    if (easy_) curl_easy_cleanup(easy_);
    curl_slist_free_all(headerList_);
}

bool CurlTransfer::setUp() {
    if (!IsAllowedAddress(options_.url)) {
        refusal_ = "Refused address: only https, or http to this machine";
        return false;
    }
    if (!validMethod(options_.method)) {
        refusal_ = "Refused request: invalid method";
        return false;
    }
    if (!std::all_of(options_.headers.begin(), options_.headers.end(), validHeader)) {
        refusal_ = "Refused request: invalid header";
        return false;
    }
    // Comes after the checks of the request itself, so a bad address gives its own refusal even
    // when offline.
    if (Reachability::IsForcedOffline()) {
        refusal_ = "Network is unreachable (forced offline)";
        return false;
    }
    easy_ = curl_easy_init();
    if (!easy_) {
        refusal_ = "Out of memory";
        return false;
    }

    const std::string& m = options_.method;
    // DELETE counts as having a body only when one is given; POST, PUT and the like send even an
    // empty one, with length 0.
    const bool sendsBody = m != "GET" && m != "HEAD" && (m != "DELETE" || !options_.body.empty());
    HttpHeaders headers = options_.headers;
    // The empty value becomes "Content-Type:" below, which stops libcurl from adding its form type
    // to a body whose type the caller left out.
    if (sendsBody && !hasHeader(headers, "Content-Type")) headers.push_back({"Content-Type", ""});
    if (sendsBody) headers.push_back({"Expect", ""});  // no 100-continue pause
    if (!options_.keepAlive && !hasHeader(headers, "Connection"))
        headers.push_back({"Connection", "close"});
    for (const auto& h : headers) {
        // "Name:" removes a header libcurl would add itself.
        std::string line = h.value.empty() ? h.name + ":" : h.name + ": " + h.value;
        // The result goes to `next` first: on failure it is null, and headerList_ must keep the
        // old list for the destructor to free.
        curl_slist* next = curl_slist_append(headerList_, line.c_str());
        if (!next) {
            refusal_ = "Out of memory";
            return false;
        }
        headerList_ = next;
    }

    CURL* e = easy_;
    curl_easy_setopt(e, CURLOPT_URL, options_.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_VERBOSE, 0L);
    // Keeps libcurl from using signals for timeouts, which do not suit a program with threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Without this, libcurl would fold "/../" and "/./" out of the path.
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
    // A declared length over the limit fails before the body comes.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(options_.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headerList_);
    if (!options_.keepAlive) {
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    }
    if (options_.cancelled) {
        // libcurl calls the progress function only while NOPROGRESS is 0.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    }
    if (m == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (m == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        // For a request with a body, POSTFIELDS below selects POST and this replaces just the
        // method name.
        if (m != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, m.c_str());
        if (sendsBody) {
            // libcurl does not copy the body, so options_.body must not change while the transfer
            // runs. The explicit size lets the body contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, options_.body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(options_.body.size()));
        }
    }
    return true;
}

size_t CurlTransfer::onData(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<CurlTransfer*>(self);
    size_t bytes = size * count;
    // Covers bodies that come with no declared length. A total equal to the limit still passes;
    // one byte more aborts.
    if (t->received_.size() + bytes > t->options_.maxResponseBytes) {
        t->tooLarge_ = true;
        return 0;  // aborts the transfer
    }
    t->received_.append(data, bytes);
    return bytes;
}

int CurlTransfer::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlTransfer*>(self)->options_.cancelled() ? 1 : 0;
}

HttpResponse CurlTransfer::Refusal() const {
    return networkError(refusal_);
}

std::optional<CurlTransferOptions> CurlTransfer::NextHop(HttpResponse& response) const {
    const long s = response.status;
    if (!easy_ || response.networkError ||
        (s != 301 && s != 302 && s != 303 && s != 307 && s != 308))
        return std::nullopt;
    char* location = nullptr;
    if (curl_easy_getinfo(easy_, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
        return std::nullopt;  // no usable target: the reply stands as it is
    CurlTransferOptions hop = options_;
    // Copied into the string, since the text belongs to the handle and goes away with it.
    hop.url = location;
    if (!IsAllowedAddress(hop.url)) {
        response = networkError(
            "Refused address: redirected to an address that is neither https nor http to this "
            "machine");
        return std::nullopt;
    }
    // With 5 left at the start, five redirects are followed and a sixth gives the error.
    if (options_.redirectsLeft <= 0) {
        response = networkError("Too many redirects");
        return std::nullopt;
    }
    --hop.redirectsLeft;
    auto drop = [&hop](std::string_view name) {
        std::erase_if(hop.headers,
                      [&](const HttpHeader& h) { return EqualsIgnoringAsciiCase(h.name, name); });
    };
    // A 303 after a PUT becomes GET, a 301 after a PUT stays PUT, and 307 or 308 keep method and
    // body.
    if ((s == 303 && hop.method != "HEAD") || ((s == 301 || s == 302) && hop.method == "POST")) {
        hop.method = "GET";
        hop.body.clear();
        drop("Content-Type");
    }
    const std::string from = origin(options_.url);
    // An address libcurl cannot read counts as another origin, and so does a change of port or
    // scheme. Dropped headers stay dropped on later hops, which start from these options.
    if (from.empty() || from != origin(hop.url)) {
        drop("Authorization");
        drop("Cookie");
    }
    return hop;
}

HttpResponse CurlTransfer::Finish(CURLcode code) {
    HttpResponse r;
    if (!easy_) return Refusal();
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &r.status);
    if (code == CURLE_OK) {
        // Moves the body out, so a second Finish would return an empty one.
        r.body = std::move(received_);
        // A status of 400 or more sets the error text but not networkError, as the server did
        // answer.
        if (r.status >= 400) {
            std::string_view phrase = HttpReasonPhrase(r.status);
            r.error = "HTTP " + std::to_string(r.status) + (phrase.empty() ? "" : " ") +
                      std::string(phrase);
        }
        return r;
    }
    r.networkError = true;
    // An abort by onData arrives here as a plain write error, so the flag is what identifies it.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        r.error =
            "Response too large (over " + std::to_string(options_.maxResponseBytes) + " bytes)";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        r.error = "Request aborted";
    } else {
        r.error = curl_easy_strerror(code);
        // The buffer holds libcurl's more detailed text, and stays empty when there is none.
        if (errorBuffer_[0]) r.error += std::string(": ") + errorBuffer_;
    }
    return r;
}

}  // namespace engine
