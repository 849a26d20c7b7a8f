#!/usr/bin/env python3
"""Builds the shipped catalogue of demographic questions (seedDemographics.sqlite).

Run after editing the table below; the resulting file is committed and embedded
in the program.
"""
import os
import sqlite3
import sys

YN = ("Yes", "No", "", "", "")
YNP = ("Yes", "No", "Prefer not to say", "", "")

QUESTIONS = [
    ("Age", "What is your age?", ("14-18", "19-24", "25-40", "41-60", "61+")),
    ("Area", "Which best describes the area where you grew up?", ("Urban", "Suburban", "Rural", "Other", "")),
    ("Birthplace", "Where were you born?", ("This state", "Another state", "Another country", "", "")),
    ("Blindness", "Are you blind or do you have a serious difficulty seeing, even with glasses?", YNP),
    ("Born in United States", "Were you born in the United States?", YN),
    ("Campus Safety", "How safe do you feel on campus?", ("Very safe", "Safe", "Neutral", "Unsafe", "Very unsafe")),
    ("Cancer", "Have you or a member of your immediate family been diagnosed with cancer?", YNP),
    ("Charitable Donations", "How much did you donate to charity last year?", ("Nothing", "Under $100", "$100-$499", "$500-$999", "$1000 or more")),
    ("Charities", "How many charities do you support?", ("None", "1", "2", "3", "4 or more")),
    ("Children", "How many children under the age of 16 live in your household?", ("None", "1", "2", "3", "4 or more")),
    ("Citizenship", "What is your citizenship status?", ("Citizen", "Permanent resident", "Visa holder", "Other", "")),
    ("Civic Involvement", "How often do you take part in community activities?", ("Weekly", "Monthly", "A few times a year", "Rarely", "Never")),
    ("Colorblind", "Are you colorblind?", YN),
    ("Commute", "How do you usually travel to campus?", ("Walk", "Bicycle", "Public transport", "Car", "I live on campus")),
    ("Commute Time", "How long is your commute to campus?", ("Under 10 minutes", "10-29 minutes", "30-59 minutes", "1 hour or more", "")),
    ("Computers", "How many computers are in your household?", ("None", "1", "2", "3", "4 or more")),
    ("Course Accessibility", "How accessible is this course for you?", ("Very accessible", "Accessible", "Neutral", "Difficult", "Very difficult")),
    ("Course Satisfaction", "How satisfied are you with this course so far?", ("Very satisfied", "Satisfied", "Neutral", "Dissatisfied", "Very dissatisfied")),
    ("Credits", "How many credits are you taking this term?", ("Under 6", "6-11", "12-15", "16-18", "More than 18")),
    ("Deaf", "Are you deaf or do you have serious difficulty hearing?", YNP),
    ("Dental Insurance", "Do you have dental insurance?", YN),
    ("Depression", "Have you ever been diagnosed with depression?", YNP),
    ("Diabetes", "Have you ever been diagnosed with diabetes?", YNP),
    ("Disability", "Do you have a disability?", YNP),
    ("Disability Type", "Which type of disability do you have?", ("Physical", "Sensory", "Learning", "Other", "None")),
    ("Domestic Violence", "Have you ever experienced domestic violence?", YNP),
    ("Education", "What is the highest level of education you have completed?", ("High school", "Some college", "Associate degree", "Bachelor's degree", "Graduate degree")),
    ("Eldest Child", "Are you the eldest child in your family?", YN),
    ("Email Access", "Where do you usually read your email?", ("Phone", "Laptop", "Home computer", "Campus computer", "Other")),
    ("Employer Type", "Who is your employer?", ("Private company", "Government", "Non-profit", "Self-employed", "Not employed")),
    ("Employment Status", "What is your employment status?", ("Full-time", "Part-time", "Unemployed", "Student only", "Retired")),
    ("English Primary", "Is English your primary language?", YN),
    ("English Skills", "How would you rate your English skills?", ("Excellent", "Good", "Fair", "Poor", "")),
    ("Exercise", "How often do you exercise?", ("Daily", "Several times a week", "Weekly", "Rarely", "Never")),
    ("Extracurricular", "How many extracurricular activities do you take part in?", ("None", "1", "2", "3", "4 or more")),
    ("Father Born in United States", "Was your father born in the United States?", ("Yes", "No", "Don't know", "", "")),
    ("Felony", "Have you ever been convicted of a felony?", YNP),
    ("Financial Aid", "Do you receive financial aid?", YN),
    ("Full-time Student", "Are you a full-time student?", YN),
    ("Gender", "What is your gender?", ("Female", "Male", "Non-binary", "Prefer not to say", "")),
    ("Handedness", "Which hand do you write with?", ("Right", "Left", "Both", "", "")),
    ("Handicap Accessible", "Do you need handicap-accessible facilities?", YN),
    ("Health Insurance", "Do you have health insurance?", YN),
    ("Income", "What is your household's yearly income?", ("Under $25,000", "$25,000-$49,999", "$50,000-$74,999", "$75,000-$99,999", "$100,000 or more")),
    ("Internet Access", "Do you have internet access at home?", YN),
    ("Jury Duty", "Have you ever served on a jury?", YN),
    ("Language", "Which language do you speak at home?", ("English", "Spanish", "Chinese", "French", "Other")),
    ("Literacy", "How many books did you read last year for pleasure?", ("None", "1-2", "3-5", "6-10", "More than 10")),
    ("Living Arrangements", "Where do you live?", ("On campus", "With parents", "Rented housing", "Own home", "Other")),
    ("Major", "Which area is your major in?", ("Sciences", "Humanities", "Business", "Engineering", "Undecided")),
    ("Marital Status", "What is your marital status?", ("Single", "Married", "Divorced", "Widowed", "Other")),
    ("Medicare", "Are you covered by Medicare?", YN),
    ("Mental Illness", "Have you or a member of your family been diagnosed with a mental illness?", YNP),
    ("Military", "Is a member of your immediate family in the military?", YN),
    ("Military Service", "Have you served in the military?", YN),
    ("Mother Born in the United States", "Was your mother born in the United States?", ("Yes", "No", "Don't know", "", "")),
    ("Multiple Sclerosis", "Have you or a member of your family been diagnosed with multiple sclerosis?", YNP),
    ("Neighborhood Safety", "How safe do you feel in your neighborhood?", ("Very safe", "Safe", "Neutral", "Unsafe", "Very unsafe")),
    ("Only Child", "Are you an only child?", YN),
    ("Organized Religion", "Do you belong to an organized religion?", YNP),
    ("Part-time student", "Are you a part-time student?", YN),
    ("Political Affiliation", "Which best describes your political views?", ("Liberal", "Moderate", "Conservative", "Other", "None")),
    ("Prison", "Has a member of your family ever been in prison?", YNP),
    ("Race", "Which best describes your race?", ("White", "Black or African American", "Asian", "Native American", "Other")),
    ("Religion", "Which best describes your religion?", ("Christian", "Jewish", "Muslim", "Other", "None")),
    ("Religious Services", "How often do you attend religious services?", ("Weekly", "Monthly", "A few times a year", "Rarely", "Never")),
    ("Retired", "Are you retired?", YN),
    ("Scholarship", "Do you receive a scholarship?", YN),
    ("Siblings", "How many siblings do you have?", ("None", "1", "2", "3", "4 or more")),
    ("Social Issues", "Which social issue concerns you most?", ("Economy", "Environment", "Health care", "Education", "Other")),
    ("Social Networks", "How many hours a day do you spend on social networks?", ("None", "Under 1", "1-2", "3-4", "More than 4")),
    ("Social Security", "Do you receive social security benefits?", YN),
    ("Social Security Number", "Do you have a social security number?", YN),
    ("Spanish Primary", "Is Spanish your primary language?", YN),
    ("Veteran Status", "Are you a veteran?", YN),
    ("Violent Crime", "Have you ever been the victim of a violent crime?", YNP),
    ("Vision", "Do you wear glasses or contact lenses?", YN),
    ("Walking Aids", "Do you use a walking aid?", YN),
    ("Wheelchair", "Do you use a wheelchair?", YN),
    ("Work Visa", "Are you in the country on a work visa?", YN),
    ("Year in School", "What year in school are you?", ("Freshman", "Sophomore", "Junior", "Senior", "Graduate Student")),
    ("Youngest Child", "Are you the youngest child in your family?", YN),
]


def main(path):
    assert len(QUESTIONS) == 82
    assert [q[0] for q in QUESTIONS] == sorted((q[0] for q in QUESTIONS), key=lambda t: t.encode())
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute(
        "CREATE TABLE seedQuestions (RowId integer primary key, title varchar(30), description varchar(300),"
        " caption_a varchar(80), caption_b varchar(80), caption_c varchar(80), caption_d varchar(80),"
        " caption_e varchar(80), DELETE_FLAG VARCHAR(10) DEFAULT 'FALSE')")
    db.execute("CREATE TABLE demographicsSettings (NAME TEXT, Value TEXT)")
    for row, (title, text, captions) in enumerate(QUESTIONS, start=1):
        db.execute(
            "INSERT INTO seedQuestions (RowId, title, description, caption_a, caption_b, caption_c, caption_d,"
            " caption_e) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", (row, title, text) + tuple(captions))
    db.commit()
    db.execute("VACUUM")
    db.close()


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "src/gui/resources/Deployment/SqlFiles/seedDemographics.sqlite")
