#pragma once

#include <QByteArray>

// The picture of the current question as a cloud poll uploads it. The taker
// lives in the GUI; the cloud client below it only needs the bytes.
class IQuestionPicture
{
public:
    virtual ~IQuestionPicture() = default;
    // JPEG bytes of the last question picture; empty when there is none.
    // GUI thread.
    virtual QByteArray questionPictureJpeg() const = 0;
};
