// The numbers by which the screens are named to one another. Depends on nothing.
#pragma once

namespace qh {

/// The number by which a screen is named to the loading screen and to the dialogs that report
/// back to it. 1, 2, 4 and 5 are not used.
struct ScreenType {
    static constexpr int None = 0;
    static constexpr int Main = 3;
    static constexpr int BigLevel = 6;
    static constexpr int SimleLevel = 7;
    static constexpr int Pause = 8;
    static constexpr int Game = 9;
    static constexpr int Story = 10;
    static constexpr int PetPark = 11;
    static constexpr int SelectRoleAndProp = 12;
    static constexpr int MainAttach = 13;
    static constexpr int Shop = 14;
    static constexpr int GameOver = 15;
    static constexpr int SelectChallenge = 16;
    static constexpr int ChallengeCount = 17;
    static constexpr int PauseQuestion = 18;
    static constexpr int SelectRoleAndPet = 19;
    static constexpr int Register = 20;
    static constexpr int RoleInformation = 21;
    static constexpr int Draw = 22;
};

} // namespace qh
