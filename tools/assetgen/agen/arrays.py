"""The array types the generator passes around."""
from typing import Union

import numpy as np
import numpy.typing as npt

# A sound: mono samples at sounds.SR, full scale at +-1.
Signal = npt.NDArray[np.float64]
# A value that may be the same for every sample or change from sample to sample (Hz, gains).
PerSample = Union[float, Signal]
# A picture: height x width x 4 RGBA bytes, straight alpha.
Image = npt.NDArray[np.uint8]
