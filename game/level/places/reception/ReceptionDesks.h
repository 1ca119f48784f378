#pragma once
// What the reception and the car park share about their desk spots: how many of them open for the
// level's receptionists. Both run the same rule over their own spots.
namespace Game::Level {

class ReceptionModel;

class ReceptionDesks {
public:
    // Opens one desk spot per receptionist, at most `desks`; a level with more receptionists than
    // desk spots keeps only as many as there are spots. No receptionist: the shown count stays.
    static void FitReceptionists(ReceptionModel& model, int desks);
};

}  // namespace Game::Level
