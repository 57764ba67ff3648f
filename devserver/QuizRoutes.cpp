#include "devserver/Routes.h"

namespace devserver {

void AddQuizRoutes(RouteContext&) {}

}  // namespace devserver
