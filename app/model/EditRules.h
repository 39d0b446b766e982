#pragma once

// Which edit commands an entry allows, from what the list knows of it and the
// product's switches. The form's predicates and the menus read these answers.
namespace EditRules {

struct Facts
{
    int selectedRows = 0;
    bool hasItem = false;
    bool hasInput = false;
    bool hasVideo = false;    // the input record has a video stream
    bool audioChosen = false; // the input record has an audio stream chosen
    bool trimAllowed = false; // the list allows a cut (type and length)
    bool threeDAllowed = false;
};

struct Product
{
    bool corvane = false;   // the advanced editors
    bool audioOnly = false; // no video editing
};

struct Allowed
{
    bool audio = false;
    bool threeD = false;
    bool video = false;
    bool edit = false;
    bool watermark = false;
    bool trim = false;
    bool crop = false;
    bool effect = false;
};

Allowed allowed(const Facts& facts, const Product& product);

} // namespace EditRules
