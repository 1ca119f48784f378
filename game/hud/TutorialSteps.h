#pragma once
// The first-play tutorial's steps; the numbers are also the indices into the step list.
namespace Game::UI {

enum class TutorialSteps : int {
    TutCheckin = 0,
    TutCleaning = 1,
    TutUnlockRoom = 2,
    TutSaunaCoal = 3,
    TutToiletPaper = 4,
    TutVIP = 5,
    TutTeaRoom = 6,
    TutMassage = 7,
    TutRestaurant = 8,
    TutSoda = 9,
    TutClientSleep = 10,
    TutStaffSleep = 11,
    TutCheckinAgain = 12
};
inline constexpr int TutorialStepCount = 13;

}  // namespace Game::UI
