"""Listens to every event a screen reader listens to, so that Qt's bridge sends them all, and
reads what each names, as a screen reader would. Runs until killed."""
import pyatspi


def on_event(event):
    try:
        source = event.source
        if source is not None:
            source.name
            source.getRole()
        if isinstance(event.any_data, pyatspi.Accessible):
            event.any_data.name
    except Exception:  # a source may be gone by the time it is read
        pass


pyatspi.Registry.registerEventListener(
    on_event, "object:state-changed", "object:active-descendant-changed",
    "object:selection-changed", "object:children-changed", "object:property-change",
    "object:text-changed", "object:value-changed", "focus:")
pyatspi.Registry.start()
