#include "devserver/Routes.h"

namespace devserver {

void AddFeedRoutes(RouteContext&) {}

}  // namespace devserver
