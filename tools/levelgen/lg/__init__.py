"""Level generator: compact level descriptions -> TMX level files, with a small flight model to aim."""
