// TEMPORARY: empty dashboard-set checks so this branch links on its own.
// Delete before merging; the checks' own file defines them.
#include "shell/game/GameManager.h"

namespace Vornak {

void GameManager::ShowConciergeOnEmailConfirm(DashboardPtr, DashboardPtr) {}
void GameManager::CheckUserSession(DashboardPtr, DashboardPtr) {}
void GameManager::CheckUserAdmin(DashboardPtr, DashboardPtr) {}
void GameManager::CheckUserRegistrationStatus(DashboardPtr, DashboardPtr) {}
void GameManager::ShowConciergeOnCellphoneConfirmation(DashboardPtr, DashboardPtr) {}
void GameManager::ReloadUser() {}

}  // namespace Vornak
