"""What the skeleton writers (tools/make_role_art, make_mover_art, make_pet_art)
share: tools/make_art loaded as a module, for its source sizes and its sheets,
and the attribute text of the skeleton files they write."""

import importlib.machinery
import importlib.util

from generated import MAKE_ART


def load_make_art():
    loader = importlib.machinery.SourceFileLoader("make_art", MAKE_ART)
    spec = importlib.util.spec_from_loader("make_art", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def number(value):
    """A value as a skeleton attribute: floats to two decimals at most, without trailing zeros."""
    return ("%.2f" % value).rstrip("0").rstrip(".") if isinstance(value, float) else str(value)


def attrs(values):
    return "".join(' %s="%s"' % (k, number(v)) for k, v in values.items())
