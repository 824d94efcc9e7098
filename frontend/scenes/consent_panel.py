"""The consent pop-up, the same panel in the first scene (first-time answers)
and in the main menu (privacy settings)."""

from ui_kit import BLUE, DIM, PANEL, WHITE, YELLOW, binding, button, element, image, label, text

GREY = [0.36, 0.40, 0.46, 1]
LINK = [0.55, 0.80, 1.0, 1]

BODY = ("We show adverts between games. May our advertising partner use data "
        "from this device to show you adverts that suit you? Say no and you "
        "still get adverts, just less personal ones. You can change this at "
        "any time under PRIVACY in the main menu.")


def link(name, caption, path, op, x):
    return element(name, "bottom", (x, -154), (360, 96), [
        image([0, 0, 0, 0.01]), {"type": "Button", "onClick": [binding(path, "Consent", op)]}], [
        element("Caption", "stretch", (0, 0), (0, 0), [text(caption, 26, LINK)])])


def canvas(name, from_privacy_settings, version=None, path=None, sort_order=20):
    """A screen canvas carrying the Consent component; its buttons answer.
    path: how its bindings reach it (inside a template, from the template's root)."""
    path = path or name
    suffix = "FromPrivacySettings" if from_privacy_settings else ""
    card = element("Card", "centre", (0, 0), (860, 600),
                   [image(PANEL, cornerRadius=28, outlineColour=BLUE, outlineThickness=4)], [
                       element("Icon", "top", (0, 26), (72, 72), [image(YELLOW, shape="icon", icon="info",
                                                                       catchesPointer=False)]),
                       label("Title", "ADVERTS AND YOUR DATA", 46, anchor="top", position=(0, 104), box=(800, 60),
                             bold=True),
                       element("Body", "top", (0, 172), (760, 170), [text(BODY, 28, wrap=True)]),
                       link("PolicyLink", "Our privacy policy", path, "OpenPrivacyPolicy", -190),
                       link("PartnerLink", "How our partner uses data", path, "OpenPrivacyPolicyPartner1", 190),
                       button("Yes", "bottom", (-190, -30), (340, 104), BLUE,
                              [binding(path, "Consent", "YESagreeButtonClicked" + suffix)], caption="YES, SUITED TO ME",
                              caption_size=28),
                       button("No", "bottom", (190, -30), (340, 104), GREY,
                              [binding(path, "Consent", "NObuttonClicked" + suffix)], caption="NO, THANKS",
                              caption_size=28),
                   ])
    consent = {"type": "Consent", "consentPanel": path}
    if version is not None:
        consent["version"] = version
    return {"name": name, "active": False, "components": [{"type": "Canvas", "sortOrder": sort_order}, consent],
            "children": [element("Dim", "stretch", (0, 0), (0, 0), [image(DIM)], [card])]}
