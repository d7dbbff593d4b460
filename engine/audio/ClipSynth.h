// ClipSynth: makes the sound of a clip name, since the project ships no recorded sounds. A name
// that contains a known word gets that family's sound (case-insensitive, first match):
//
//   music bgm season theme                        an 8-second looping tune
//   click tab finger button                       a short blip
//   coin pence diamond money cash buy gold copper collect   a two-note chime
//   win complete cheer reward level star up shine a rising arpeggio
//   lose fail down back                           a falling arpeggio
//   box drop thud throw build construction door duck hit    a low thud
//   smoke jet cloud wind atk shot fire whoosh     a noise burst
//   open layer show dialog book equip circle      an upward sweep
//
// Any other name gets one of the short families chosen by a hash of the name. The pitch is also
// shifted by up to three semitones by the hash, so two names of one family still sound apart.
// The result depends on the name only, peaks well below full scale and never clips. The clip's
// length is known at once; its samples are mixed on its first pcm().
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioClipPtr SynthesizeClip(const std::string& name);

}  // namespace engine
