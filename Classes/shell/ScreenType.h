// The numbers by which the screens are named to one another. Depends on nothing.
#pragma once

namespace qh {

/// The number by which a screen is named to the loading screen and to the dialogs that report
/// back to it, and by which ScreenNavigator builds it. 1, 2, 4 and 5 are not used; the numbers
/// from 23 on name the screens and overlays that no loading screen starts and no dialog reports
/// back to, so that they too can be built by their number.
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
    static constexpr int Guide = 23;
    static constexpr int Challenge = 24;
    static constexpr int Setting = 25;
    static constexpr int ChallengeModeOver = 26;
    static constexpr int GameAttach = 27;
    static constexpr int RoleSkill = 28;
    static constexpr int CountDown = 29;
    static constexpr int About = 30;
    static constexpr int Halp = 31;
    static constexpr int Prompt = 32;
    static constexpr int SelectPet = 33;
    static constexpr int Exit = 34;
    static constexpr int TempPrompt = 35;
    static constexpr int PayInfo = 36;
    static constexpr int Buddha = 37;
    static constexpr int SlipGuide = 38;
};

} // namespace qh
