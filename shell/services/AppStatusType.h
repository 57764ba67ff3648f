#pragma once
// The kinds of the status overlay; one panel each.
namespace Vornak {

enum class AppStatusType {
    Loading = 0,
    NoInternet = 1,
};

}  // namespace Vornak
