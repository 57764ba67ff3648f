#include "devserver/Routes.h"

namespace devserver {

void AddSessionRoutes(RouteContext&) {}

}  // namespace devserver
