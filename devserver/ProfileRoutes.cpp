#include "devserver/Routes.h"

namespace devserver {

void AddProfileRoutes(RouteContext&) {}

}  // namespace devserver
