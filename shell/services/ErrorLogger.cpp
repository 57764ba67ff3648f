/*
 * Records failures in a list that is written to the preferences and uploaded. AddErrorToLog saves
 * before it sends, so an entry is already stored if its upload fails. SendErrorLog copies the list
 * and notes the carried ids; the sender's callback goes through the mailbox to the dispatcher,
 * which runs OnUploaded to remove those ids, save and perhaps send again. OnCreated has to connect
 * the mailbox before it starts an upload, as a result that finds no dispatcher is dropped and
 * uploading_ would stay set.
 */
#include "shell/services/ErrorLogger.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "backend/connect/LogConnect.h"
#include "backend/support/BuildSettings.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/net/AddressRule.h"
#include "shell/core/DashboardManager.h"
#include "shell/core/StartupFlags.h"

namespace Vornak {

// Where an upload's callback leaves its result: the logger's dispatcher while
// the logger lives, nowhere once it is gone.
struct ErrorLogger::Mailbox {
    // Guards dispatcher, which an upload's callback may read on another thread while the logger
    // clears it.
    std::mutex mutex;
    engine::Dispatcher* dispatcher = nullptr;
};

namespace {

// The threaded client's upload: a request thread of its own, no session token.
void PostErrors(Entities::LogData body, std::function<void(std::string)> done) {
    Connect::LogConnect::SendErrors(
        body, [done = std::move(done)](std::string error, Json::Text) { done(std::move(error)); });
}

ErrorLogger::Sender& sender() {
    static ErrorLogger::Sender s = PostErrors;
    return s;
}

Json::DateTime UtcNow(engine::Runtime& runtime) {
    auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(runtime.UtcNow().time_since_epoch());
    return Json::DateTime::FromUnixMilliseconds(ms.count(), Json::DateTimeKind::Utc);
}

}  // namespace

ErrorLogger::ErrorLogger() : mailbox_(std::make_shared<Mailbox>()) {}

ErrorLogger::~ErrorLogger() {
    // Waits for a callback that is posting right now; one that comes later finds null.
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->dispatcher = nullptr;
}

// An empty function puts PostErrors back.
void ErrorLogger::SetSender(Sender s) {
    sender() = s ? std::move(s) : PostErrors;
}

void ErrorLogger::OnCreated() {
    {
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->dispatcher = &GetRuntime().Dispatch();
    }
    Load();
    if (!entries_.empty()) SendErrorLog();
}

void ErrorLogger::OnDestroyed() {
    std::lock_guard lock(mailbox_->mutex);
    mailbox_->dispatcher = nullptr;
}

void ErrorLogger::Load() {
    auto prefs = engine::Preferences::Current();
    if (!prefs->HasKey(errorLogKey)) return;
    auto read = Json::Read<std::vector<Json::Ptr<Entities::Log>>>(prefs->GetString(errorLogKey));
    if (!read) {
        // Kept, it would fail every start the same way.
        engine::Log::Error("The stored error log could not be read and was dropped: " +
                           read.error().ToString());
        prefs->DeleteKey(errorLogKey);
        return;
    }
    // Ids are not stored, so loaded entries get new ones; null elements are skipped.
    for (const auto& log : *read)
        if (log) entries_.push_back({nextId_++, *log});
    // Drops from the front, where the oldest are: of 203 entries the first 3 go.
    if (entries_.size() > kMaxEntries)
        entries_.erase(entries_.begin(), entries_.end() - kMaxEntries);
}

void ErrorLogger::Save() {
    auto prefs = engine::Preferences::Current();
    if (entries_.empty()) {
        prefs->DeleteKey(errorLogKey);
        return;
    }
    std::vector<Json::Ptr<Entities::Log>> logs;
    logs.reserve(entries_.size());
    for (const Entry& e : entries_) logs.push_back(std::make_shared<Entities::Log>(e.log));
    prefs->SetString(errorLogKey, Json::Write(logs, Json::WriteSettings{}));
}

std::vector<Entities::Log> ErrorLogger::errorLog() const {
    std::vector<Entities::Log> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) out.push_back(e.log);
    return out;
}

void ErrorLogger::AddErrorToLog(const std::string& error, const std::string& methodName) {
    entries_.push_back({nextId_++, {methodName, error, UtcNow(GetRuntime())}});
    // May drop an entry that is being uploaded; OnUploaded then simply finds no entry with its id.
    if (entries_.size() > kMaxEntries)
        entries_.erase(entries_.begin(), entries_.end() - kMaxEntries);
    Save();
    SendErrorLog();
}

void ErrorLogger::SendErrorLog() {
    if (entries_.empty()) return;
    // With entries 1 and 2 on their way, adding 3 only sets the flag; after a success OnUploaded
    // removes 1 and 2 and sends 3.
    if (uploading_) {
        sendAgain_ = true;
        return;
    }
    const std::string& url = BuildSettings::Get().UrlLogs;
    // Tested before uploading_ is set, so a refused address does not block later calls; the
    // entries stay in the list.
    if (!engine::IsAllowedAddress(url)) {
        engine::Log::Error(
            "The error log is not sent: the error-log service is neither https nor this machine");
        return;
    }
    Entities::LogData body;
    body.UserInfo = std::make_shared<Entities::UserInfo>();
    auto dashboard = DashboardManager::CurrentDashboard();
    body.UserInfo->Value = dashboard && dashboard->_id ? *dashboard->_id : std::string();
    body.UserInfo->UserInfoType = Entities::Enums::UserInfoType::DashboardId;
    body.DeviceModel = engine::Device::Current()->Model();
    body.Version = StartupFlags::appVersion();
    std::vector<std::uint64_t> carried;
    for (const Entry& e : entries_) {
        body.Logs->push_back(std::make_shared<Entities::Log>(e.log));
        carried.push_back(e.id);
    }
    // Set before the sender runs, since its callback may come before the call returns.
    uploading_ = true;
    sendAgain_ = false;
    std::weak_ptr<Mailbox> mailbox = mailbox_;
    engine::Ref<ErrorLogger> self(this);
    sender()(std::move(body), [mailbox, self, carried = std::move(carried)](std::string error) {
        auto box = mailbox.lock();
        if (!box) return;
        // Held across Post, so that the dispatcher can't be cleared between the test and its use.
        std::lock_guard lock(box->mutex);
        if (!box->dispatcher) return;
        box->dispatcher->Post([self, carried, error = std::move(error)] {
            if (ErrorLogger* logger = self.Get()) logger->OnUploaded(carried, error);
        });
    });
}

void ErrorLogger::OnUploaded(const std::vector<std::uint64_t>& carried, const std::string& error) {
    // Cleared first, or the SendErrorLog at the end would only set sendAgain_ again.
    uploading_ = false;
    if (!error.empty()) {
        // The entries stay; unless a request came in meanwhile, the next try waits for another
        // call of SendErrorLog.
        engine::Log::Error("The error log could not be sent: " + error);
    } else {
        std::erase_if(entries_, [&](const Entry& e) {
            return std::find(carried.begin(), carried.end(), e.id) != carried.end();
        });
        Save();
        ErrorLogChanged.Invoke();
    }
    if (sendAgain_) SendErrorLog();
}

}  // namespace Vornak
