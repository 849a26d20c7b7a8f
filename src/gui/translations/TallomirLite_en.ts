<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AboutApp</name>
    <message>
        <source>Tallomir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tallomir text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tallomir link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright © 2018 Brantova. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 for %2
Version %3, Build %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&apos;%1&apos;&gt;%2&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActionList</name>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync web registrations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Roster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync roster.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import roster file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Students</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View unregistered students.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync scores.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change selected course settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate spreadsheet reports, choosing from a list of available summaries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export session data to a CSV file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Scores.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Summary.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Scoring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start/ stop polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start/ stop polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/ hide &amp;chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/ hide results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Anonymous polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Loan clicker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Horizontal bars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select next &amp;answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Course settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Minimize toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop&amp;watch mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M&amp;aximize Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M&amp;inimize Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scan selected frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add a new course...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll call registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Run all demographics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select demographics question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active session statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Separator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Age</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Children</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sexual Orientation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;%1. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActiveSessionStatistics</name>
    <message>
        <source>Active Session Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Losses of Votes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Received Votes after Polling Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Received Vote History File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vote Lost Between Sequence Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Counted Votes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Received Votes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AddClickerID</name>
    <message>
        <source>Add Clicker ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Add new remote ID:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid entry. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate entry. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AllCoursesTallomirGoSettings</name>
    <message>
        <source>You can disable your other Tallomir GO courses from this list. Other changes, including enabling Tallomir GO, must be done from the Course Settings window for that course.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Tallomir GO courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Tallomir Courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Course(s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AllCoursesTallomirVornSettings</name>
    <message>
        <source>You can disable your other Tallomir GO courses from this list. Other changes, including enabling Tallomir GO, must be done from the Course Settings window for that course.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Tallomir GO courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Tallomir Courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Course(s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BBIntegrator</name>
    <message>
        <source>Blackboard is configured to use SSO. Contact your Blackboard administrator for assistance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Blackboard credentials you entered were not recognized. Please check your credentials and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Blackboard course id was not recognized. Please check your course exists in blackboard and try again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No data found to upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No roster found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseDisplayPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple choice display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the percentage of votes for each answer choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the number of votes for each answer choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the percentage and number of votes for each answer choice (alternating)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternate the display every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numeric response display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>responses and update the display every</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the percentage of votes for each response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the number of votes for each response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short answer display</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Branding</name>
    <message>
        <source>Mobile</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CanvasIntegrator</name>
    <message>
        <source>Upload grades process aborted. Previously uploaded data is still being processed by the server. Please wait a few minutes and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error validating the Authentication token, Please verify that the token is still valid and you are enrolled as a Teacher in at least one course in Canvas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching Assignments from server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing Assignments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verifying Assignments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded points possible less than existing points possible in LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing assignments with Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded score less than existing score in LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Possible Points in LMS:%1, Possible points uploaded: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LMS Score: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir score: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChartContainer</name>
    <message>
        <source>No demographics data available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In order to filter responses by the demographics categories, you first need to collect the information from your audience. You can do that by running the demographic questions from the settings button on the main toolbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Votes: 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Votes: %n</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ChartWebKit</name>
    <message>
        <source>Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[None]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar Chart - Vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar Chart - Horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of bins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demographics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean  = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Std dev = </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandAvailability</name>
    <message>
        <source>Not available in this version</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Controller</name>
    <message>
        <source>Please enter a valid email address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Account not found. Check your email and password.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CorrectAnswersDialog</name>
    <message>
        <source>Correct Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all the student responses that are correct.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[ Other Response ]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CourseDetails</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Institution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: gray;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Discipline:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting Times:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CourseModel</name>
    <message>
        <source>Error writing to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create course sub-folders.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateCourseDialog</name>
    <message>
        <source>Course name cannot be blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Course name is too long (max %n bytes).</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Course already exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course name holds a character that is not allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a New Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This name does not need to match the official course name in your LMS.
You can always change your Course Name later in Course Settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create course folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save roster file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create course sub-folders.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateInstructorAccount</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create your Tallomir account to enable Tallomir Vorn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Institution*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Discipline:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uppercase letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowercase letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number or special character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Password*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I agree to the Privacy Policy and Terms of Use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terms of Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a Discipline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid e-mail address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password must be at least 8 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I agree to the %1 and %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateQuestion</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question Title:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>80</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to cancel? Your changes will be lost if you don&apos;t save them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and Add to List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This question title is already being used. If you choose to save, you will have multiple questions with the same title. Are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>D2LIntegrator</name>
    <message>
        <source>A Desire2Learn sign-in is already waiting for the browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Desire2Learn sign-in could not start: port %1 of this computer is in use. Close the program that uses it and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Desire2Learn sign-in page could not be opened in a browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Desire2Learn sign-in did not complete in time. Sign in again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Desire2Learn sign-in was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded points possible less than existing points possible in LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded score less than existing score in LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preparing the Desire2Learn grade items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Possible Points in LMS:%1, Possible points uploaded: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LMS Score: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir score: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sections of some courses could not be read from the LMS, so those courses are listed without their sections. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DemographicsPage</name>
    <message>
        <source>Are you sure you want to delete?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questions that are deleted will be permanently removed from Tallomir Classic.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not ask me again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Removing questions from your Selected Question list will delete any associated polling results. Are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No question selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a question to edit and then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a question to be deleted and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Available Questions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Questions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto advance questions every:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(min:sec)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DemographicsResultsChartPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisableVornPolling</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to disable VORN Polling?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This course will be removed from VORN Polling and archived on our servers. Students will still have access to this course on their devices but will not be able to join sessions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#000000;&quot;&gt;Error&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DiskWriteErrorMessage</name>
    <message>
        <source>&lt;div&gt;&lt;small&gt;%1&lt;/small&gt;&lt;/div&gt;&lt;div&gt;&lt;small&gt;Chances are that:&lt;ul&gt;&lt;li&gt;you do not have permission to write to the disk,&lt;/li&gt;&lt;li&gt;or the disk is full.&lt;/li&gt;&lt;/ul&gt;&lt;/small&gt;&lt;/div&gt;&lt;div&gt;Course folder: %2&lt;/div&gt;&lt;br /&gt;&lt;div&gt;&lt;small&gt;Please change your tallomir folder location or check with your system administrator.&lt;br /&gt;Tallomir must now close.&lt;/small&gt;&lt;/div&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditInstructorAccount</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit your Tallomir account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Institution*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Discipline:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current Password*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Password*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uppercase letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lowercase letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number or special character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm New Password*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid e-mail address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password not recognized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password must be at least 8 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not update VORN Password. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditQuestion</name>
    <message>
        <source>Save and Add to List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demographics Question Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to save this question?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to save this question and add to your selected question list?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you have made any changes to this question&apos;s content, it will overwrite the original question and you will not be able to undo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportCustomization</name>
    <message>
        <source>Export Session Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize your exported data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Session(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each session is a separate entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggregate sessions together as a single entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points Exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance points only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participation points only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both performance points and participation points
as separate entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportSessionData</name>
    <message>
        <source>Export Session Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select session(s) to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General (No LMS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blackboard Learn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desire2Learn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moodle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sakai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roster not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no roster file present for the LMS selected in settings. Please check your settings to ensure you have selected the correct LMS. To manually import your roster, select Import Roster. Click OK to close this window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Roster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No session data to export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The LMS selected in settings has no export format. Nothing is exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No session selected to export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Export File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Csv Files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ForgotPassword</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the email associated with your Tallomir account and we will send an email with instructions on how to reset your password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid email address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An email has been sent with instructions
on how to reset your password. If you
don&apos;t receive an email shortly, please
 check your Spam or Junk mail folders.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FreqAlertMessage</name>
    <message>
        <source>Base Frequency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&amp;apos;Lucida Grande&amp;apos;; font-size:15pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:8pt;&quot;&gt;  &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt;&quot;&gt;Base frequency code is:&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#00aaff;&quot;&gt;                        &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:72pt; font-weight:600; color:#00aaff;&quot;&gt;%1&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#00aaff;&quot;&gt;&lt;br /&gt;&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;  1. Press and hold your &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#000000;&quot;&gt;POWER&lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt; button&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;      down for 2 seconds.&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot;-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;&lt;br /&gt;&lt;/span&gt;&lt;/p&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;  2. Press &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#000000;&quot;&gt;%2&lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; color:#000000;&quot;&gt;, then &lt;/span&gt;&lt;span style=&quot; font-family:&amp;apos;MS Shell Dlg 2&amp;apos;; font-size:14pt; font-weight:600; color:#000000;&quot;&gt;%3.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warn again on next question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Auto-closes in %n.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GeneralPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning label for course edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructor Remote ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eight character code on the back of remote</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is not a valid remote ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Displayed on student Tallomir remotes on power up&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frequency code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subfrequency Code 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subfrequency Code 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frequency related label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show frequency alert message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>until manually closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for 30 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for 15 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>for 5 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not at all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show language selection at start-up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prevent App Nap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course name cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The course already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error renaming course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course successfully renamed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plug the base in ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for nearby bases ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected frequency works properly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: this frequency is used by another device.
 Please change sub-frequencies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is an invalid Remote ID.
Please enter a valid Remote ID or leave this field blank.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GradebookResultsChart</name>
    <message>
        <source>View Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tab 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Responses</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GradebookWindow</name>
    <message>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening Gradebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading student data. Please wait.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change selected course settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate spreadsheet reports, choosing from a list of available summaries.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export session data to a CSV file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync web registrations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Roster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync roster.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync scores.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import roster file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Scores.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple Choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self Paced Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the course&apos;s registrations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roster File Not Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your course roster will not appear in the gradebook until you sync it from your LMS or get the correct file in your course folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roster not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no roster file present for the LMS selected in settings. Please check your settings to ensure you have selected the correct LMS. To manually import your roster, select Import Roster. Click OK to close this window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Roster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty roster file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradebook Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Gradebook has not been set up yet. Do you want to set up your Gradebook now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradebook Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Possible Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Gradebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start New Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan Clicker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Students</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View unregistered students.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course
Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course
Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance
Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participation
Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown VORN User</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpCommunication</name>
    <message>
        <source>Your Tallomir grades could not be uploaded to your LMS. Check to make sure you have an internet connection and your LMS credentials have been entered correctly. Click the Sync Roster button and try again. If you continue to have problems, please contact your administrator or Tallomir support.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IScreenshot</name>
    <message>
        <source>Picture not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save a picture of the poll:
%1

The class session goes on; its results are saved as usual.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstructorRegistration</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register with Tallomir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Institution*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remind me later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid e-mail address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid institution.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to Tallomir. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registering will make it easier for our support team to help you with any troubleshooting, as well as supply you with important product update information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No registration service</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstructorRegistrationConfirm</name>
    <message>
        <source>Tallomir Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get Started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Thank you for registering with Tallomir Classic&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;You can review and update your registration information at any point, by clicking on the registration tab within your settings.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstructorRegistrationPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Anonymous Diagnostic Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Diagnostic Information with Registration Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Institution*</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;By registering, you are helping us to improve the Tallomir Classic product and experience.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Each install of Tallomir Classic has a specific ID, which is connected to the diagnostic data sent back to the Tallomir support team.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When you register Tallomir Classic using the fields above, we can associate diagnostic information to you, as a single user.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LCDScreenMessage</name>
    <message>
        <source>Avg Compl: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No votes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%2 %1%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%2 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LMSConfig</name>
    <message>
        <source>%1 cannot be read; it is left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LMSConnector</name>
    <message>
        <source>Tallomir cannot synchronize with the LMS type &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LMSIntegrator</name>
    <message>
        <source>Roster Download Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No student enrollment found in the roster.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the roster file %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student(s) not enrolled in LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded score less than existing score in LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded points possible less than existing points possible in LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The LMS server gave no usable answer. Check your internet connection and the LMS address, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server returned the following error: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list from the LMS was too long to be read whole, so nothing was changed. Please try again later or contact your LMS administrator.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LMSLogin</name>
    <message>
        <source>Learning Management System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Password, Single Sign On Enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in to your learning management system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LMS Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LMS Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Security Key:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial,sans-serif&apos;; font-size:13px; text-decoration: underline; color:#0000ff;&quot;&gt;What is this?&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save my credentials and automatically log me in to my LMS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LMSRegistrationPage</name>
    <message>
        <source>[No Course Selected]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roster File Not Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your course roster will not appear in the gradebook until you sync it from your LMS or get the correct file in your course folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learning management system (LMS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you download your roster from an LMS, select that LMS from the list below. Otherwise, select the General (No LMS) option from the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roster Source:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General (No LMS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANGEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blackboard Learn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desire2Learn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moodle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sakai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary Institution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the course to sync your Tallomir gradebook roster and scores:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LMS Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LMS Course:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only sync remote registrations with students in your LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Students will not be able to share remotes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locally-hosted registration database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server URL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export and upload options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload zero scores as zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Ab (absent) scores as zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unregistered Clickers and Unknown Vorn Users</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top of the gradebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom of the gradebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave this field blank unless otherwise directed by your campus administrator.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose how zeros and null responses should be treated when exporting and uploading scores.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose where Unregistered Clickers and Unknown Vorn Users show up in your gradebook.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No usable LMS entry was found in %1: each CMS element needs the attributes Type, Desc and URL.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LMSSelectCourse</name>
    <message>
        <source>Selected sections have different parent
The course sections you have selected do not have the same parents which means the rosters cannot be combined. Please check your selection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select your course:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learning Management System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftBar</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize toolbar</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ListSessions</name>
    <message>
        <source>Report Session Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select session(s) to report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General (No LMS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blackboard Learn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desire2Learn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moodle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sakai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No session data to report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No session selected to report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LmsLoginBB_WhatIsThis</name>
    <message>
        <source>Learning Management System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#004080;&quot;&gt;How to find your Single Sign-On security key&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;To find your security key, log into your campus Blackboard server and click the &amp;quot;Tallomir Instructor Tools&amp;quot; link in the &amp;quot;Course Tools&amp;quot; panel.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the key from Blackboard and paste it into Tallomir. </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LmsLoginCanvas</name>
    <message>
        <source>Learning Management System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sign-in page of your LMS could not be reached. Please check the LMS address and your connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in to your learning management system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;%1&quot;&gt;&lt;span style=&quot; font-family:&apos;Arial,sans-serif&apos;; font-size:13px; color:#0000ff;&quot;&gt;Reset Token&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically log me in to my LMS</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LmsLoginCanvas_WhatIsThis</name>
    <message>
        <source>Learning Management System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#004080;&quot;&gt;How to find your Single Sign-On security key&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;To find your security key, log into your campus Sakai server and go to the Tallomir section for your course. Click the &amp;quot;SSO Security Key&amp;quot; link in the page header to navigate to the page with your key.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Copy the key from Sakai and paste it into Tallomir.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LmsLoginD2L</name>
    <message>
        <source>Learning Management System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open your default browser and log into D2L using your D2L credentials before clicking &quot;Login&quot; below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save my credentials and automatically log me in to my LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in to your learning management system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Open your default browser and log into D2L using your D2L credentials before clicking &amp;quot;Login&amp;quot; below. &lt;/p&gt;&lt;p&gt;&lt;br/&gt;NOTE: if “Save my credentials and automatically log me into my LMS” is checked below, your D2L credentials can be saved after your first time using vivizeded ariror. Do not check this option if you wish to enter  your D2L credentials each time you use vivizeded ariror.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LmsLoginMoodle_WhatIsThis</name>
    <message>
        <source>Learning Management System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:16pt; color:#004080;&quot;&gt;How to find your Single Sign-On security key&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;To find your security key, log in to your campus Moodle server and look for the Tallomir block on your home page. Click the &amp;quot;Single Sign-On Security Key&amp;quot; link to navigate to the page with your key.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Copy the key from Moodle and paste it into Tallomir.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoanClicker</name>
    <message>
        <source>Loan Clicker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8-character code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporary (session)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permanent (term)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session must be active.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Set the frequency code on the 
 remote to transmit the remote 
 ID directly to this field.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote ID cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must enter a remote ID to assign a clicker.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Remote ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must enter a valid remote ID to assign a clicker. Remote IDs only contain characters A-F and 0-9.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Student selected		</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a student to assign a clicker.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the term.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The student you selected already has a registered remote:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assigning remote #%1 will allow this student to use either remote for %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The remote ID you entered is already assigned to the selected student:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no changes to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The remote ID you entered is already assigned to another student:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assigning this remote to %1 will delete the existing registration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the remote&apos;s registration.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LoginVornPollingAccount</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign in to your Tallomir account to enable Tallomir Vorn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>      Email:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color:#000000;&quot;&gt;Error&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Account</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sign In</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email id field cannot be blank.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password field cannot be blank.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>UserGuide.pdf</source>
        <comment>User guide filename</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir Vorn (mobile) enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir Vorn (mobile) disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clicker responses enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please connect a base to enable clicker responses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frequencies you are using are in conflict with another nearby base.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to change them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Frequencies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new course to begin.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last session was a Self-Paced Polling session and cannot be resumed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last session file cannot be read:
%1

It is left as it is. A new session will be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to find a Resume session file.
A new session will be used.

 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot resume session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Answer Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sqllite files (*.sqlite);;Self-Paced Polling files (*.spp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are using data from an older version of Tallomir. Tallomir needs to format this data from CSV to XML.

If you do not have a copy of your CSV data files, it is advised you click &quot;Stop and Close&quot; below and save a copy of your data files for use in older versions of Tallomir.

To proceed, click &quot;Convert Files&quot; to convert your data files for use with the latest version of Tallomir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop and Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your data has been converted successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These logs already had a session file, which was kept: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These logs could not be renamed and will be offered again: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The course &quot;%1&quot; cannot be deleted: its name is not the name of a course folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2?
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All student data for this course will be deleted if you delete the course.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The course cannot be deleted from Tallomir because Tallomir cannot communicate with VORN. Please check your internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to Delete Course
Course could not be deleted because Tallomir GO could not be disabled. Please check your network settings and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to delete (move to internal trash) course folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Gradebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete the selected course.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start New Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Self-Paced Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Answer Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Answer Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir Classic Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Tutorials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new course.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir Cloud/Vorn disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clicker response enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self-Paced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Welcome, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your data conversion was not successful. Please try again. If you are still experiencing difficulty, please visit %1 for assistance.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MoodleIntegrator</name>
    <message>
        <source>No data found to upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No roster found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Tallomir integrate plug-in is not deployed on this LMS server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This LMS server is configured to use single sign-on. Please check your SSO settings and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server is not responding and has timed out. Please check your entries and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key entered does not match the shared key on the LMS. Please check your entry and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The login credentials entered are not valid. Please check your entries and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server you have specified requires SSL encryption. Please update the URL to use https or specify a different server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The login credentials you entered were not recognized. Please check your entries and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultipleClickersWarning</name>
    <message>
        <source>Duplicate Clicker Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning! The student(s) below appear to be registered to multiple remotes used in the following session (also listed).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Often, this occurs when a student is inadvertently registered to the wrong clicker. 

To resolve this problem, 
1. Find the student from the main view of gradebook.
2. Select the student&apos;s name to view all clickers registered to that student.
3. Confirm the correct ID with the student, and remove the incorrect clicker ID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>support@%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clicker ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1/Response-Technology-Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If you have questions or are unsure about how to proceed, contact %1 for additional assistance.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewAnswerKey</name>
    <message>
        <source>Answer Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Questions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move question up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move question down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To save an incomplete answer key, the text &quot;BLANK&quot; must be typed in the Correct Answer field.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Answer Key File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sqllite files (*.sqlite)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database file open by another process, Please close the file and then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save records to the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to overwrite to existing file please verify the path and then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error renaming the file to a new name please make sure the file does not already exist or is not open by another process and then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnTopMessage</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OnlyPollingWarning</name>
    <message>
        <source>Close Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please, first close session (toolbar) before editing Tallomir GO settings.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenAddress</name>
    <message>
        <source>Cannot open the address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

No program to open this address was found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PollingPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The toolbar remembers its last location on the screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polling timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polling does not end until manually stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count up from 0 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00:15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00:45</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>01:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>01:15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>01:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>01:45</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02:15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>02:45</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>03:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>03:15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>03:30</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>03:45</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>04:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  (min:sec)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polling ends automatically when time expires or when manually stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count down from </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PollingQuestionViewer</name>
    <message>
        <source>Question Viewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PollingStoppedStateWidget</name>
    <message>
        <source>Polling stopped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PollingVoteStateWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of received votes for this session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9999</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00:00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add time to timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase vote polling duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtract time to timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease vote polling duration</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Progress Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating Report...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Passwords not remembered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No keyring service could be reached. Passwords you enter are used until Tallomir closes and are not remembered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir is already running. 
Only one instance of Tallomir can run at a time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An Internal error has occurred. 
Not able to check if multiple instance are used</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSaveFile</name>
    <message>
        <source>Filename refers to a directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Existing file %1 is not writable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuestionImage</name>
    <message>
        <source>View Chart</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuestionViewer</name>
    <message>
        <source>Question Viewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegistrationWalk</name>
    <message numerus="yes">
        <source>The registration service cannot be reached. %n remotes were not looked up.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>Report Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the reports to be generated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question Detail Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (only available in CSV format)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the student information to be included in the reports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clicker ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HTML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Destination Folder for Report File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select student information and a report type. Then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report data file %1 could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Html Report Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Excel Report Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report File(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Files (*.htm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Files (*.xlsx)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error openUrl%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: createHtmlReport(%1)
error(%2)
%3
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: createExcelReport(%1)
error(%2)
%3
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes to Results settings do not apply to sessions you’ve held in the past.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple choice results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numeric results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Histograms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort responses by most popular</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sort responses in numeric order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of significant figures:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of bins:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show mean and standard deviation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short answer results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of significant characters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>13</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>15</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only display results from registered remotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>  (affects results chart only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(affects results chart only)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RollCallGUI</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Explanation text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0/0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time remaining:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll Call Registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pointer to LMS is NULL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the roll call&apos;s registrations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register by pressing the %1-letter code shown in your box: unregister by pressing code %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RollCallRegistrationPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In-class (roll call) registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display student:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name (Last name, First name)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both Name and Student ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display next group of students every:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once a student registers in roll call:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student continues to be displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student is no longer displayed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RosterImport</name>
    <message>
        <source>Import LMS Roster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a LMS Roster file to import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma Seperated Files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incorrect Roster File Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The roster file format chosen does not match the LMS selected in settings. Please check your file and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a valid roster file and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error copying file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SakaiIntegrator</name>
    <message>
        <source>The login credentials you entered were not recognized. Please check your entries and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Tallomir integrate plug-in is not deployed on this LMS server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This LMS server is configured to use single sign-on. Please check your SSO settings and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server is not responding and has timed out. Please check your entries and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The key entered does not match the shared key on the LMS. Please check your entry and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The login credentials entered are not valid. Please check your entries and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server you have specified requires SSL encryption. Please update the URL to use https or specify a different server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No data found to upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No roster found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScoringPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes to Scoring settings do not apply to sessions you’ve held in the past. You can make scoring adjustments to past sessions in the Gradebook.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participation points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session participation points:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points are awarded all-or-nothing for the session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To earn participation points students must respond to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100% of questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all but one question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at least 75% of the questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at least 50% of the questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at least one question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each question is worth the total of the point values.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points for correct response:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points for responding:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit the total performance points earned in a session to a maximum of:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SelectLanguage</name>
    <message>
        <source>Select Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionStatistics</name>
    <message>
        <source>Session Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Losses of Votes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vote Lost Between Sequence Numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Counted Votes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Received Votes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Received Vote History File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Received Votes after Polling Stopped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionSummary</name>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this session?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to Vorn. Please ensure you have an internet connection and try again. Your session will not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Title:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Students:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Questions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class Average:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Points Available:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionViewScoring</name>
    <message>
        <source>100% of questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all but one question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at least 75% of the questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at least 50% of the questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at least one question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Scoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participants will earn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>participation points when they</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>respond to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participation points are awarded all or nothing for each polling session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points for responding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points for correct response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total possible points per question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit the total performance points earned in a session to:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionViewWindow</name>
    <message>
        <source>Session Not Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The change could not be saved in the session file %1. The session is shown as the file holds it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Significant Figures:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Significant Characters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete question.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View actual results chart from polling session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vote %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Votes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Summary.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Scoring.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undelete Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undelete question.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this question? Deleting a question will permanently remove it along with all of the student data from the session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Questions cannot be undeleted for students using VORN. Do you wish to undelete this question?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undelete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to Tallomir Vorn. Please ensure you have an internet connection and try again. Your question will not be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Gradebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loan Clicker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resume Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple Choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct Answer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (Deleted)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsWidget</name>
    <message>
        <source>The course settings could not be written to %1 in the course folder.
Your changes are kept for this session only. Please check the folder and save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: the course is not set yet. These settings will be stored only for this session.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll Call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demographics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradebook</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SppProgress</name>
    <message>
        <source>Self-Paced Polling Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class Average:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Complete:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to display student data. Make sure that your screen is not viewable by students before continuing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show this message again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self-Paced Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NA</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SppSettings</name>
    <message>
        <source>Self-Paced Polling Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polling Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open polling for:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop polling at:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No time limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Answer Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I do not have an answer key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of questions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of questions on the &quot;test&quot; you are distributing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I have an answer key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a value in Hours and/or Minutes field(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a numeric value greater than zero in Hours and/or Minutes field(s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must choose a stop time that is later than the current time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a numeric value greater than zero in the Number of Questions field.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose an answer key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings are not completed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Answer Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sqllite files (*.sqlite)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self-Paced Polling</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StateCheckingBase</name>
    <message>
        <source>Base Firmware May Require Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Firmware Update Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO Network Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error connecting to the network. If you continue, Tallomir GO will be temporarily disabled for the session and only students with physical clickers may vote.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable and Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO Session Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error initiating an Tallomir GO session. Verify your Tallomir GO settings or temporarily disable Tallomir GO and continue with the session. If you continue, only students with physical clickers may vote.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error connecting to the network. If you continue, Vorn Polling will be temporarily disabled for the session and only students with physical clickers may vote.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try unplugging and plugging your base back in and try again. If you continue to see this message, you must update your firmware. Download the firmware updater from %1 or contact your school admin for assistance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must update your base firmware to run an Tallomir session. Visit the %1 website to download the firmware updater utility or contact your school admin for assistance.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatePollingStopped</name>
    <message>
        <source>Tallomir GO Network Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A network connection error occurred during polling for this question and some Tallomir GO votes may have been lost. Check your connection and re-poll this question if you have students using Tallomir GO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatePollingVotes</name>
    <message>
        <source>Self-Paced Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once ended, a Self-Paced Polling session cannot be resumed. Do you want to end this session?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the progress window after the session has ended.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StateToolBarShown</name>
    <message>
        <source>Vorn Polling Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This course has ended. Please change the end date to use Vorn Polling for this course.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorn Polling Error(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO Session Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error initiating an Tallomir GO session. Verify your Tallomir GO settings or temporarily disable Tallomir GO and continue with the session. If you continue, only students with physical clickers may vote.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable and Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status of the application and base</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StudentDetails</name>
    <message>
        <source>Student Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registered Tallomir IDs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Student</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Tallomir ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this Tallomir remote ID from your existing session data?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clicker ID has been successfully removed from your roster.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this student from your roster? This action cannot be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The student could not be deleted from the roster file (roster.txt).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The student has been deleted from your roster.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the student&apos;s registrations.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SyncLMS</name>
    <message>
        <source>Synchronize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronizing student Tallomir remote and Tallomir Vorn registrations...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student 49 of 50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Note: For optimum performance, only upload final scores to your LMS. Attempting to upload modified scores at a later time may result in an error. Please contact your administrator if you encounter an error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to get student registration for Tallomir ID %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Roster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading roster from LMS server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This might take several minutes depending on the size of the roster and your connection speed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received roster information, processing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received roster information, processing... - page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student %1 Of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student roster downloaded successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync Scores</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue Sync</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading scores to LMS server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scores uploaded successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No scores to upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The roster could not be downloaded; nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Synchronize</name>
    <message>
        <source>Synchronizing student Tallomir remote and Tallomir Vorn registrations...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synchronize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to get student registration for Tallomir ID %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Synchronization complete. %n records were updated.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TallomirGOSettings</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO Registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Initial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>School ZIP/Postal Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lookup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>University Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO participation in this course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify that your classroom meets the Wi-Fi requirements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Students using Tallomir GO will not see this course in their list of available courses.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO participation in your other courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View and Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO Network Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error connecting to the network. Check your connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your valid email id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid email Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your valid email id. Your email id does not match with confirm email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password confirmation does not match. Please check your password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructor&apos;s first name cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your first name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructor&apos;s last name cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your last name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Institution Zip/Postal Code cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your zip code and institution name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>University name cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select your university name from the drop down menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO settings not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Tallomir GO sign-in could not be written to the disk. Nothing was sent to the Tallomir GO server. Check that the program&apos;s Resources folder can be written and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TallomirGoPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO is the mobile clicker solution that lets students vote using their laptop or smart phone. Check with your IT administrator to be sure that your classroom meets the Wi-Fi requirements to support Tallomir GO.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When Tallomir GO is allowed, students use this registration information to find and join your session with their mobile device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructor Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Not Yet Registered]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>School ZIP/Postal Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>School Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Tallomir GO Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing requires an Internet connection to sync with the Tallomir GO server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to sync with Tallomir GO server. Information shown may not be up-to-date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TallomirLite</name>
    <message>
        <source>TallomirLite main Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning frequency ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching for a base...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base found. Connecting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roll call</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TallomirVariables</name>
    <message>
        <source>Tallomir Classic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ledgrim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>www.brantova.invalid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>https://%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TallomirVornSettings</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO Registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Middle Initial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>School ZIP/Postal Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lookup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>University Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO participation in this course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verify that your classroom meets the Wi-Fi requirements</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Students using Tallomir GO will not see this course in their list of available courses.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO participation in your other courses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View and Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Submit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir GO Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir VORN Network Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There was an error connecting to the network. Check your connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your valid email id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid email Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your valid email id. Your email id does not match with confirm email</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password confirmation does not match. Please check your password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructor&apos;s first name cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your first name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructor&apos;s last name cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your last name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Institution Zip/Postal Code cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter your zip code and institution name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>University name cannot be blank</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select your university name from the drop down menu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransmissionReport</name>
    <message>
        <source>Transmission Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmission Issue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LMS Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tallomir Session</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Student ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Score</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnregisteredClicker</name>
    <message>
        <source>Unregistered Clicker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unregistered Clicker:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assign to student ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error writing to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the remote&apos;s registration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Tallomir ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove this Tallomir remote ID from your existing session data?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clicker ID has been successfully removed from your roster.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The remote&apos;s votes could not be removed from every session file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UnregisteredRemotes</name>
    <message>
        <source>View and Export Unregistered Remote(s)/ Student(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unregistered Tallomir Remotes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unregistered Students</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comma Seperated Values (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Export File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateFailCritical</name>
    <message>
        <source>Try restore again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred while restoring %1 to a previous version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can choose to try restore again or quit and manually download %1 from %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateFailWarning</name>
    <message>
        <source>Try Again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download Manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred during the update process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can choose to try again to update, cancel updating, or quit and download %1 manually.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdaterGUI</name>
    <message>
        <source>MB</source>
        <extracomment>MegaByte abbreviation</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for available updates ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your %1 software is up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version of %1 is available. 
Would you like to download it now?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your class data and settings will not be overwritten and your current version will be archived to allow you to easily revert back if needed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 v%2 
This version of the software is the most current version at this time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Software Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Release Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software update error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred when trying to contact the update server.

Update canceled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: not enough space on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More space is required to perform the update.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 v%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installing ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 application must be closed before the update can be downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 will be closed if you choose to continue with installation process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close %1 and Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Tallomir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates will replace your current version. 
Your class data and settings are not overwritten and you can choose to archive current version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close automatically Ledgrim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Archive current version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[--/--]</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadCustomization</name>
    <message>
        <source>Upload Scores to LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize your uploaded data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected Session(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each session is a separate entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggregate sessions together as a single entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points Uploaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total points</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance points only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participation points only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both performance points and participation points
as separate entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UploadSessionData</name>
    <message>
        <source>Upload Scores to LMS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the session(s) to upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Session Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No session data to upload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Session Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No session selected to upload</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ValidatePassword</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please Enter Your Password to Edit This Course</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Email:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forgot Password?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VornCourseSettingDetails</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Institution*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color: #979797</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t find your institution?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Discipline*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Name*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Date*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Date*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screenshots*:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow students to view screenshots of the question when:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polling Starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polling Ends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*Required</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optional</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color:#979797</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Term:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Meeting Times:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Friday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New institutions are not supported at this time. Please use an existing institution provided in the &quot;Institution&quot; field.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not connect to VORN. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VornPollingPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabling your course for Tallomir Vorn allows students to vote in polls using their smart phones, laptops, and tablets. Tallomir Vorn can be used alongside Tallomir remotes in your class as long as you have a base receiver attached to your computer. Check with your IT administrator to verify that your classroom meets network requirements to support Tallomir Vorn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Account</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VoteConstantsQt</name>
    <message>
        <source>Multiple
Choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numeric</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Short
Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Self-Paced
Polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Long
Answer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VoteControlWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch on/off the display of histogram window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide histogram window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the vote histograms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start and stop vote polling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start and stop vote polling button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AP mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View toolbar options</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VoteSessionStackExporter</name>
    <message>
        <source>Error writing to disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;div&gt;Unable to save session data.&lt;/div&gt;&lt;div&gt;Chances are that:&lt;ul&gt;&lt;li&gt;you do not have permission to write to the disk,&lt;/li&gt;&lt;li&gt;the disk is full,&lt;/li&gt;&lt;li&gt;or the file is in use by another application.&lt;/li&gt;&lt;/ul&gt;&lt;/div&gt;&lt;div&gt;File: %1&lt;/div&gt;&lt;br /&gt;&lt;div&gt;Please change your tallomir folder location or check with your system administrator.&lt;/div&gt;&lt;br /&gt;&lt;div&gt;Tallomir must now close.&lt;/div&gt;&lt;br /&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save session data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VoteSourceMessageBox</name>
    <message>
        <source>%1: Network or server error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Institution Zip/Postal Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check the Institution ZIP/Postal Code entered; or contact support if you feel the information is correct but does not exist in the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A network or server error has occurred. The server cannot be reached.

Please check your internet connection and try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WebRegistration</name>
    <message>
        <source>Synchronize Web Registrations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The IDs listed in the yellow Registration box may match students in your roster, shown in the Roster box. Please select both the ID on the left and student on the right, then click &quot;Accept&quot; to match this ID to the selected student. Repeat for all IDs you wish to match to students in your roster.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Registration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Roster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The remote or Vorn ID #%1 was registered to the name(s) in the yellow box and &lt;i&gt;may&lt;/i&gt; match a student in your roster. Please verify if any students in the Registration box match the correct student in the Roster list and click Accept. Note: make sure to verify any partial matches before clicking Accept to prevent incorrect associations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 not found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dbConnection</name>
    <message>
        <source>RowId</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CorrectAnswer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
