#pragma once
// The error-log upload.
#include "backend/entities/Enums.h"
#include "backend/entities/Shared.h"

namespace Vornak::Entities {

struct UserInfo {
    Text Value;
    Enums::UserInfoType UserInfoType = Enums::UserInfoType::DashboardId;
};
VORNAK_JSON(UserInfo, void, Value, UserInfoType);

// One error. "Messsage" is the back end's spelling.
struct Log {
    Text Method;
    Text Messsage;
    DateTime Date;  // UTC
};
VORNAK_JSON(Log, void, Method, Messsage, Date);

struct LogData {
    Ptr<Entities::UserInfo> UserInfo;
    Text DeviceModel;
    List<Ptr<Entities::Log>> Logs = std::vector<Ptr<Entities::Log>>{};  // a list, never null
    Text Version;                                                       // the app's version name
};
VORNAK_JSON(LogData, void, UserInfo, DeviceModel, Logs, Version);

}  // namespace Vornak::Entities
