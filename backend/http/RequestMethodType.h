#pragma once
// The verbs of the request wrapper and the state of a reply package.
namespace Trelmo::Request::Enums {

enum class RequestMethodType { Post = 0, Get = 1 };
enum class RequestStateType { Success = 0, Error = 1 };

}  // namespace Trelmo::Request::Enums
