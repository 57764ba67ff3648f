#include "devserver/Routes.h"

namespace devserver {

void AddRewardRoutes(RouteContext&) {}

}  // namespace devserver
