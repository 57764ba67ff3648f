#pragma once
// The error log: failed operations, kept under "errorLog" and uploaded whole
// to the error-log service at start, after every new entry and on request. A
// successful upload removes exactly the entries it carried (by identity);
// entries added meanwhile stay. At most one upload is in flight: a request
// during one marks the log to be sent again when it ends. The log keeps the
// newest kMaxEntries. The service address must be https, or http to this
// machine. The list is touched on the main thread only; the upload works on
// its own copy, and its callback only queues work for the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/entities/LogData.h"
#include "backend/support/Singleton.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace Vornak {

class ErrorLogger : public Singleton<ErrorLogger, WhenMissing::SceneOnly> {
public:
    static inline const std::string errorLogKey = "errorLog";
    static constexpr std::size_t kMaxEntries = 200;

    // Posts the body and calls back, on any thread, with "" on success or the
    // failure's text.
    using Sender =
        std::function<void(Entities::LogData body, std::function<void(std::string error)> done)>;

    void AddErrorToLog(const std::string& error, const std::string& methodName);
    void SendErrorLog();

    std::vector<Entities::Log> errorLog() const;
    std::size_t ErrorCount() const { return entries_.size(); }
    bool Uploading() const { return uploading_; }

    // Raised after an upload removed entries (the menus refresh their button).
    engine::Event<> ErrorLogChanged{"ErrorLogChanged"};

    // The threaded client's error-log call by default; tests put in their own.
    static void SetSender(Sender sender);

    ErrorLogger();
    ~ErrorLogger() override;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    struct Entry {
        std::uint64_t id;
        Entities::Log log;
    };
    struct Mailbox;

    void Load();
    void Save();
    void OnUploaded(const std::vector<std::uint64_t>& carried, const std::string& error);

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    bool uploading_ = false;
    bool sendAgain_ = false;
    std::shared_ptr<Mailbox> mailbox_;
};

}  // namespace Vornak
