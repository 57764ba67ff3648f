/*
 * Builds the library of built-in texts from a constant table with one row per term and one column
 * per language. Each row becomes two entries, one for "en" and one for "pt-BR", which
 * LanguageManager::GetLocalTranslation later searches by term and language.
 */
#include "shell/services/LocalTranslationLibrary.h"

namespace Vornak {

LocalTranslationLibrary LocalTranslationLibrary::BuiltIn() {
    struct Row {
        const char* key;
        const char* en;
        const char* pt;
    };
    // Keys are compared exactly, so "Loading" and "LOADING" are separate terms. In the source
    // "\\n" yields the two characters backslash and n, which GetLocalTranslation turns into a line
    // break.
    static constexpr Row kRows[] = {
        {"CHECKING CONNECTION", "CHECKING CONNECTION", "VERIFICANDO CONEXÃO"},
        {"CHECKING VERSION", "CHECKING VERSION", "VERIFICANDO VERSÃO"},
        {"LOADING LANGUAGE..", "LOADING LANGUAGE..", "CARREGANDO IDIOMA.."},
        {"CHECKING PLAYER..", "CHECKING PLAYER..", "VERIFICANDO JOGADOR.."},
        {"SETTING LANGUAGE..", "SETTING LANGUAGE..", "DEFININDO IDIOMA.."},
        {"CREATING USER..", "CREATING USER..", "CRIANDO USUÁRIO.."},
        {"SessionExpiredHeader", "SESSION EXPIRED", "SESSÃO EXPIRADA"},
        {"SessionExpiredBody", "Your session has expired.\\nPlease sign in again.",
         "Sua sessão expirou.\\nPor favor, entre novamente."},
        {"SectionExpiredHeader", "SESSION EXPIRED", "SESSÃO EXPIRADA"},
        {"SectionExpiredBody", "Your session has expired.\\nPlease sign in again.",
         "Sua sessão expirou.\\nPor favor, entre novamente."},
        {"GuestSessionExpiredBody",
         "Your guest session has expired.\\nA new guest is made for you.",
         "Sua sessão de convidado expirou.\\nUm novo convidado é criado para você."},
        {"Guest", "Guest", "Convidado"},
        {"Loading", "Loading", "Carregando"},
        {"(SetupNameCanvas)ChooseFavouriteTeam", "Choose your team", "Escolha seu time"},
        {"NoConnectionHeader", "NO CONNECTION", "SEM CONEXÃO"},
        {"NoConnectionBody", "Waiting for the network. The app starts again as soon as it is back.",
         "Aguardando a rede. O app recomeça assim que ela voltar."},
        {"AuthShakePopupInstruction", "Shake your phone to start playing!",
         "Agite o celular para começar a jogar!"},
        {"LOADING", "LOADING", "CARREGANDO"},
        {"CheckingVersion", "CHECKING VERSION", "VERIFICANDO VERSÃO"},
        {"CheckingPlayer", "CHECKING PLAYER", "VERIFICANDO JOGADOR"},
    };
    LocalTranslationLibrary library;
    for (const Row& row : kRows) {
        // The row "Guest" gives {"Guest", "en", "Guest"} and {"Guest", "pt-BR", "Convidado"}. The
        // codes must match those of LanguageManager::SystemLanguageCode, or a player with that
        // language would see the bare key.
        library.LocalLanguageLibrary.push_back({row.key, "en", row.en});
        library.LocalLanguageLibrary.push_back({row.key, "pt-BR", row.pt});
    }
    return library;
}

}  // namespace Vornak
