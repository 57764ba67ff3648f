#include "devserver/Routes.h"

namespace devserver {

void AddLeagueRoutes(RouteContext&) {}

}  // namespace devserver
